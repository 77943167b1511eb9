#pragma once
// The prizes of the two daily features, kept as owed in the store from the moment they are won until
// they are paid, so that a back key, a closed screen or a killed process never loses one and never
// pays one twice.
//
// A won challenge: the win stamp, the owed prize and the achievement counter are saved together; the
// claim pays the prize (once, single or doubled) and clears it in one save. A stopped prize wheel:
// the reward stamp (its gate closes) and the owed gold are saved together; the claim pays it. What is
// still owed when the game starts again is paid then, single.
class DailyPrizes {
  public:
    static constexpr const char* kChallengeOwedKey = "daily_challenge_owed";
    static constexpr const char* kWheelOwedKey = "daily_reward_owed";

    // The challenge's grid is complete. Every win pays, as the win dialog tells the player: a second
    // win on one date (entered before midnight, won after, then played again) pays again.
    static void RecordChallengeWon(int prize);
    static int ChallengeOwed();
    // Pays the owed challenge prize × multiplier; false (nothing paid) when none is owed.
    static bool PayChallengePrize(int multiplier);

    // A wheel turn that costs `cost` coins starts toward a gold prize of `gold` coins: the payment,
    // the day's turn and the prize are saved in one save. False, with nothing changed, when the coins
    // cannot be paid.
    static bool RecordWheelTurned(int cost, int gold);
    static int WheelOwed();
    // Pays the owed wheel gold × multiplier and counts the payout; false when none is owed.
    static bool PayWheelPrize(int multiplier);

    // At start-up: pays whatever is still owed, single. Returns the coins paid.
    static int PayOwedAtStart();
};
