#pragma once
// The once-a-day gates of the home screen's two daily features (the challenge and the prize wheel),
// and the level today's challenge plays.
//
// A gate is open unless its stamp is today. A stamp is the day of the year (1..366) under its key, as
// the game has always stored it, plus the year under the key + "_YEAR", so that the same day a year
// later is a new day. A stamp written before the years were kept has no year and counts as this
// year's. A stamp from a later date (the clock was set back) is simply not today: the gate is open.
// Day 0 is no date (the clock could not be read): every gate is open and nothing is stamped.
#include <ctime>
#include <functional>

struct DayStamp {
    int year = 0;
    int dayOfYear = 0;  // 1 for 1 January
    // The day of a calendar date (month 1..12, day 1..31).
    static DayStamp Of(int year, int month, int day);
    // The local date at `when` (seconds since 1970).
    static DayStamp Local(std::time_t when);
    bool operator==(const DayStamp&) const = default;
};

class DailyChallengeSelection {
  public:
    static constexpr const char* KEY_PLAYED_DAILY_DATESTAMP = "PLAYED_DAILY_DATESTAMP";
    static constexpr const char* KEY_PLAYED_DAILY_SUCCESS_DATESTAMP = "PLAYED_DAILY_SUCCESS_DATESTAMP";
    static constexpr const char* KEY_CLAIMED_DAILY_REWARD = "CLAIMED_DAILY_REWARD";
    static constexpr const char* kYearSuffix = "_YEAR";
    static constexpr int kLevelCount = 105;

    static DailyChallengeSelection& GetInstance();

    int GetLevelRef();
    void StartDaily();
    void StartDailyReward();
    bool isCanDoDaily() const;
    bool isCanRetryDaily() const;
    bool isCanDoDailyReward() const;
    void ReportDailySuccess();
    void ReportDailyRewardClaimed();

    // The device's local date, or the one a test set.
    static DayStamp Today();
    // Replaces the device clock (tests); nullptr restores it.
    static void SetToday(std::function<DayStamp()> today);
    // Forgets the level picked in this process, as a new process would (tests).
    static void ResetForTests();

    // Whether `key` holds today's stamp.
    static bool IsStampedToday(const char* key);
    static void StampToday(const char* key);

    // The daily level table: zero-based word-wheel level indexes by table position.
    static const int* LevelTable();

  private:
    DailyChallengeSelection() = default;
    int _levelRef = -1;
    DayStamp _pickedOn;
};
