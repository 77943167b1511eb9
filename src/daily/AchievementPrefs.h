#pragma once
// The three counters the achievements keep for themselves (prize-wheel payouts, daily challenges won,
// free-coin videos), read once and cached for the process.
class AchievementPrefs {
  public:
    static constexpr const char* kDailySpinKey = "daily_spin_count";
    static constexpr const char* kDailyChallengeKey = "daily_challenge_count";
    static constexpr const char* kFreeCoinKey = "free_coin_count";

    static int DailySpinCount();
    static void SetDailySpinCount(int value);
    static int DailyChallengeCount();
    static void SetDailyChallengeCount(int value);
    static int FreeCoinCount();
    static void SetFreeCoinCount(int value);

    // Forgets the caches, as a new process would.
    static void ResetCache();

  private:
    static inline int _dailySpin = -1;
    static inline int _dailyChallenge = -1;
    static inline int _freeCoin = -1;
};
