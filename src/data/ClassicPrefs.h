#pragma once
// The TTS mode's progress records, parallel to Prefs of the word wheel. Two integers are cached.
#include <string>
#include <vector>

class ClassicPrefs {
  public:
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    static int UnlockedLevel();
    static void SetUnlockedLevel(int value);
    static bool IsLastLevel() { return CurrentLevel() == UnlockedLevel(); }
    // Reads both cached keys again; once at start-up. Stored levels outside the TTS levels are clamped
    // into them (logged).
    static void FetchSavedDataToVariable();
    // Records `level` won in one save (see data/WonLevel.h): false when the save failed, the changes
    // then stay pending and go with the next save.
    static bool RecordWonLevel(int level);

    // One string per question, "1" per shown box, "0" per hidden one. Unreadable reads as empty.
    static std::vector<std::string> LevelProgress();
    static void SetLevelProgress(const std::vector<std::string>& value);

    static int GetNumHint(int level);
    static void AddToNumHint(int level);
    static std::vector<int> GetPanWordIndexes(int level);
    static void SetPanWordIndexes(int level, const std::vector<int>& indexes);

    // Forgets the cached integers, as a new process would.
    static void ResetCache();

  private:
    static inline int _unlockedLevel = -1;
    static inline int _currentLevel = -1;
};
