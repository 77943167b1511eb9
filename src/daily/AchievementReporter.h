#pragma once
// The achievements' rules: targets and their steps, coin rewards, texts, and the progress each one
// reads (current levels, coin balance, the counters of AchievementPrefs). Targets have no upper
// bound: claiming raises the target by the step, again and again.
//
// A type outside 1..7 is logged and reads as 0 / "" (no exception).
#include <string>
#include <vector>

#include "daily/AchievementType.h"

struct AchievementListItem {
    AchievementType type = AchievementType::Level;
    bool canClaim = false;
    int goldToBeClaimed = 0;
    std::string description;
    std::string title;
    std::string progressText;
};

class AchievementReporter {
  public:
    static constexpr const char* kTargetKeyPrefix = "current_redeemable_";

    // Always set: the game has one reporter for the whole run.
    static AchievementReporter* Instance;

    static int GetAchievementCurrentTarget(AchievementType type);
    static void SetAchievementCurrentTarget(AchievementType type, int target);
    static int IncreaseAchievementCurrentTarget(AchievementType type);
    static int GetDelta(AchievementType type);
    static int GetGoldToBeClaimed(AchievementType type);
    static std::string GetTitle(AchievementType type);
    static std::string GetDescription(AchievementType type, int currentTarget, int currentProgress);
    static int GetCurrentAchievementProgress(AchievementType type);
    // The levels won in each mode, as the level achievements count them.
    static int LevelsWon();
    static int ClassicLevelsWon();

    std::vector<AchievementListItem> GetAchievementListItem() const;
    bool ShouldShowAchievementBadge() const;
    void IncreaseDailyChallengeClearedProgress();
    void IncreaseDailySpinProgress();
    void IncreaseFreeCoinRedeemProgress();
};
