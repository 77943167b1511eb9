#pragma once
// A won level, recorded in one save. Each mode keeps its progress under three keys: the current level,
// the unlocked (newest) level and the saved boxes of the newest level. When that level is won its boxes
// go, the unlocked level rises past it and the current level moves to where "Lanjut" goes, all in one
// transaction: a kill or another save in between can never keep the deletion without the unlock, which
// would reopen the won level empty.
//
// The word wheel goes through Prefs::RecordWonLevel, TTS through ClassicPrefs::RecordWonLevel; both
// refresh their cached integers from what this writes.
#include <string>

struct LevelRecords {
    std::string currentLevelKey;
    std::string unlockedLevelKey;
    std::string levelProgressKey;
    int totalLevels = 0;
};

struct WonLevel {
    int nextLevel = 0;      // the new current level (the last level stays current after the last win)
    bool unlocked = false;  // the won level was the newest and the unlocked level rose past it
    bool saved = false;     // the save succeeded; when not, the changes stay pending for the next save
};

// Records `level` won under `records` and saves. A level that is not the newest (a replay) moves only
// the current level and leaves the newest level's saved boxes alone.
WonLevel RecordWonLevel(const LevelRecords& records, int level);
