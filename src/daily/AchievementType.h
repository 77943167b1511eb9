#pragma once
// The seven achievements, in the order every list of them follows.
#include <cstdint>
#include <string>

enum class AchievementType : std::int32_t {
    Level = 1,
    ClassicLevel = 2,
    LevelMatch = 3,
    KoinCount = 4,
    DailyChallengeCleared = 5,
    FreeCoinRedeem = 6,
    DailySpin = 7,
};

inline constexpr AchievementType kAllAchievements[] = {
    AchievementType::Level,     AchievementType::ClassicLevel,          AchievementType::LevelMatch,
    AchievementType::KoinCount, AchievementType::DailyChallengeCleared, AchievementType::FreeCoinRedeem,
    AchievementType::DailySpin,
};

// The member name ("Level", "KoinCount", ...); stored keys are built from it. "" outside 1..7.
std::string MemberName(AchievementType type);
