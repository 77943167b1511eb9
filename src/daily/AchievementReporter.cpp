/*
 * Computes the state of an achievement from a fixed rule table, a stored target and a live
 * progress count. The table gives the wording, the reward and the step; the target is kept in the
 * player prefs under the rule's member name; progress is read afresh from the level prefs, the
 * coin balance or AchievementPrefs. An achievement can be claimed once progress reaches the
 * target, and raising the target by one step sets the next goal. Claiming is up to the caller:
 * nothing here pays the gold.
 */
#include "daily/AchievementReporter.h"

#include <algorithm>
#include <climits>

#include "daily/AchievementPrefs.h"
#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/ClassicPrefs.h"
#include "data/Const.h"
#include "data/CurrencyController.h"
#include "data/Prefs.h"
#include "platform/Log.h"

namespace {

struct Rule {
    AchievementType type;
    const char* member;
    const char* title;
    const char* description;  // {0}: the current target
    // Both the first target and the step to the next one: with 5 the targets run 5, 10, 15.
    int delta;
    int gold;
};

// `member` becomes part of the stored key, so a changed name would lose the player's target.
// RuleOf searches by type, so the order of the rows is free.
constexpr Rule kRules[] = {
    {AchievementType::Level, "Level", "Mode Sarumpa", "Selesaikan level {0} Mode Sarumpa", 5, 5},
    {AchievementType::ClassicLevel, "ClassicLevel", "Mode TTS", "Selesaikan level {0} Mode TTS", 5, 5},
    {AchievementType::LevelMatch, "LevelMatch", "Mode Sarumpa & TTS",
     "Selesaikan level {0} Mode Sarumpa & TTS", 10, 15},
    {AchievementType::KoinCount, "KoinCount", "Jumlah Koin", "Kumpulkan {0} koin", 200, 30},
    {AchievementType::DailyChallengeCleared, "DailyChallengeCleared", "Tantangan Harian",
     "Selesaikan Tantangan Harian {0} kali", 2, 10},
    {AchievementType::FreeCoinRedeem, "FreeCoinRedeem", "Koin Gratis", "Ambil Koin Gratis sebanyak {0} kali",
     5, 5},
    {AchievementType::DailySpin, "DailySpin", "Hadiah Harian", "Ambil Hadiah Harian sebanyak {0} kali", 5, 5},
};

// Null for a type without a row, after logging it. The getters turn that into 0 or an empty
// string, and the setter into no write.
const Rule* RuleOf(AchievementType type) {
    for (const Rule& rule : kRules) {
        if (rule.type == type)
            return &rule;
    }
    engine::Log::Error("AchievementReporter: type " + std::to_string(static_cast<int>(type)) +
                       " is out of range (argument type)");
    return nullptr;
}

std::string Format(std::string format, int value) {
    std::size_t at = format.find("{0}");
    if (at != std::string::npos)
        format.replace(at, 3, std::to_string(value));
    return format;
}

AchievementReporter gReporter;

}  // namespace

AchievementReporter* AchievementReporter::Instance = &gReporter;

std::string MemberName(AchievementType type) {
    const Rule* rule = RuleOf(type);
    return rule ? rule->member : "";
}

int AchievementReporter::GetAchievementCurrentTarget(AchievementType type) {
    const Rule* rule = RuleOf(type);
    if (!rule)
        return 0;
    // -1 stands for nothing stored yet, in which case the target is the rule's first one.
    int stored = CPlayerPrefs::GetInt(kTargetKeyPrefix + std::string(rule->member), -1);
    return stored == -1 ? rule->delta : stored;
}

void AchievementReporter::SetAchievementCurrentTarget(AchievementType type, int target) {
    if (const Rule* rule = RuleOf(type))
        CPlayerPrefs::SetInt(kTargetKeyPrefix + std::string(rule->member), target);
}

int AchievementReporter::IncreaseAchievementCurrentTarget(AchievementType type) {
    // Added in 64 bits, because near INT_MAX the int sum would overflow before it could be capped.
    long long next = (long long)GetAchievementCurrentTarget(type) + GetDelta(type);
    // Open-ended, but never wrapped round to a small (claimable) number.
    int target = static_cast<int>(std::min<long long>(next, INT_MAX));
    SetAchievementCurrentTarget(type, target);
    return target;
}

int AchievementReporter::GetDelta(AchievementType type) {
    const Rule* rule = RuleOf(type);
    return rule ? rule->delta : 0;
}

int AchievementReporter::GetGoldToBeClaimed(AchievementType type) {
    const Rule* rule = RuleOf(type);
    return rule ? rule->gold : 0;
}

std::string AchievementReporter::GetTitle(AchievementType type) {
    const Rule* rule = RuleOf(type);
    return rule ? rule->title : "";
}

std::string AchievementReporter::GetDescription(AchievementType type, int currentTarget,
                                                int currentProgress) {
    const Rule* rule = RuleOf(type);
    return rule ? Format(rule->description, currentTarget) : "";
}

// "Selesaikan level 5" counts the levels won: every level before the newest open one (a replay of an
// older level takes nothing away).
int AchievementReporter::LevelsWon() {
    // The clamp holds the count to the levels that exist, also if the unlocked number is negative
    // or past the end.
    return std::clamp(Prefs::UnlockedLevel(), 0, Const::TOTAL_LEVEL);
}

int AchievementReporter::ClassicLevelsWon() {
    return std::clamp(ClassicPrefs::UnlockedLevel(), 0, Const::CLASSIC_TOTAL_LEVEL);
}

int AchievementReporter::GetCurrentAchievementProgress(AchievementType type) {
    switch (type) {
        case AchievementType::Level:
            return LevelsWon();
        case AchievementType::ClassicLevel:
            return ClassicLevelsWon();
        case AchievementType::LevelMatch:
            // The slower mode decides: 12 and 7 levels won give 7.
            return std::min(LevelsWon(), ClassicLevelsWon());
        case AchievementType::KoinCount:
            // The coins held now, so spending can drop progress back below the target.
            return CurrencyController::GetBalance();
        case AchievementType::DailyChallengeCleared:
            return AchievementPrefs::DailyChallengeCount();
        case AchievementType::FreeCoinRedeem:
            return AchievementPrefs::FreeCoinCount();
        case AchievementType::DailySpin:
            return AchievementPrefs::DailySpinCount();
    }
    RuleOf(type);  // logs the bad value
    return 0;
}

// Reads target and progress once per item so that the claim flag, description and progress text
// agree. Progress 3 of target 5 gives "3/5"; 5 or more gives "Ambil" and a claimable item.
std::vector<AchievementListItem> AchievementReporter::GetAchievementListItem() const {
    std::vector<AchievementListItem> items;
    for (AchievementType type : kAllAchievements) {
        int target = GetAchievementCurrentTarget(type);
        int progress = GetCurrentAchievementProgress(type);
        AchievementListItem item;
        item.type = type;
        item.canClaim = progress >= target;
        item.goldToBeClaimed = GetGoldToBeClaimed(type);
        item.description = GetDescription(type, target, progress);
        item.title = GetTitle(type);
        item.progressText = progress < target ? std::to_string(progress) + "/" + std::to_string(target)
                                              : std::string("Ambil");
        items.push_back(std::move(item));
    }
    return items;
}

// Must use the same test as canClaim above, or the badge would disagree with the list. It stops at
// the first hit.
bool AchievementReporter::ShouldShowAchievementBadge() const {
    for (AchievementType type : kAllAchievements) {
        if (GetCurrentAchievementProgress(type) >= GetAchievementCurrentTarget(type))
            return true;
    }
    return false;
}

// Steps the counter through AchievementPrefs, cache included, so the next progress reading sees it
// at once.
void AchievementReporter::IncreaseDailyChallengeClearedProgress() {
    AchievementPrefs::SetDailyChallengeCount(CUtils::OneMore(AchievementPrefs::DailyChallengeCount()));
}

void AchievementReporter::IncreaseDailySpinProgress() {
    AchievementPrefs::SetDailySpinCount(CUtils::OneMore(AchievementPrefs::DailySpinCount()));
}

void AchievementReporter::IncreaseFreeCoinRedeemProgress() {
    AchievementPrefs::SetFreeCoinCount(CUtils::OneMore(AchievementPrefs::FreeCoinCount()));
}
