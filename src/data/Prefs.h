#pragma once
// The player's word-wheel progress and a few application-wide choices. Four integers are cached; the
// rest goes to the store on every call.
#include <string>
#include <vector>

class Prefs {
  public:
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    static int UnlockedLevel();
    static void SetUnlockedLevel(int value);
    static int CurrentMode();  // 1 word wheel, 2 TTS
    static void SetCurrentMode(int value);
    static bool ReferrerSent();
    static void SetReferrerSent(bool value);

    // On the newest unlocked level, the only one that keeps saved boxes.
    static bool IsLastLevel() { return CurrentLevel() == UnlockedLevel(); }
    // Reads the four cached keys again; once at start-up. A stored level outside the game's levels is
    // clamped into them (logged), so it never names a level asset that does not exist.
    static void FetchSavedDataToVariable();
    // Records `level` won in one save (see data/WonLevel.h): false when the save failed, the changes
    // then stay pending and go with the next save.
    static bool RecordWonLevel(int level);

    static int GetNumHint(int level);
    static void AddToNumHint(int level);
    // Box picks bought in a level ("numpick_used_" + level); with the hints they set the win's stars.
    static int GetNumPick(int level);
    static void AddToNumPick(int level);
    // Both counts are of one play of the level: they go when a play starts with no saved boxes (a
    // replay, or the newest level afresh), and stay while its saved boxes carry the play on.
    static void ClearHelpUsed(int level);
    static std::vector<int> GetPanWordIndexes(int level);
    static void SetPanWordIndexes(int level, const std::vector<int>& indexes);

    // One string per grid line, "1" per shown box, "0" per hidden one.
    static std::vector<std::string> LevelProgress();
    static void SetLevelProgress(const std::vector<std::string>& value);
    static std::vector<std::string> GetExtraWords(int level);
    static void SetExtraWords(int level, const std::vector<std::string>& extraWords);

    static int ExtraProgress();
    static void SetExtraProgress(int value);
    static int TotalExtraAdded();
    static void SetTotalExtraAdded(int value);

    // Forgets the cached integers, as a new process would (tests, a store switched under the game).
    static void ResetCache();

  private:
    static inline int _currentMode = -1;
    static inline int _unlockedLevel = -1;
    static inline int _currentLevel = -1;
    static inline int _referrerSent = -1;
};
