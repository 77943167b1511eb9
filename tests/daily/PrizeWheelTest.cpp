// The prize wheel: its stop table, the controlled draw's odds, a whole turn with its ticks, the claim
// (single, doubled, by the back key), the turn's cost saved with its prize, and kills during the turn
// and between the stop and the claim.
#include <map>

#include "daily/AchievementPrefs.h"
#include "daily/DailyFixture.h"
#include "daily/HomeController.h"
#include "daily/PrizeWheelScene.h"
#include "daily/rotaria/GameController.h"
#include "daily/rotaria/WheelParts.h"
#include "data/CurrencyController.h"

namespace {

using Rotaria::GameController;

class PrizeWheel : public DailyFixture {
  protected:
    // _ins is there once the wheel scene is loaded, so Open() or Load() must come first.
    GameController& Wheel() { return *GameController::_ins; }
    // The seed goes in after loading, because loading brings the controller whose random is
    // seeded; the same seed then gives the same turn.
    void Open(std::uint64_t seed = 1) {
        Load(Scenes::kPrizeWheel);
        ASSERT_NE(GameController::_ins, nullptr);
        Wheel().random.Seed(seed);
    }
    bool PopupShown() { return Wheel().IsPopupShowing() && Find("Popup")->IsActiveInHierarchy(); }
    // Valid from the tap on: the prize is drawn when the turn starts, and the wheel then travels
    // to it.
    int Prize() { return Wheel().Piece(Wheel().rewardIndex)->rewardAmount; }
    // Turned, stopped and the pop-up up.
    void TurnToTheEnd() {
        Tap("TurnButton");
        ASSERT_TRUE(Wheel().isStarted);
        // The turn is over within 5.05 s; the pop-up gets the further 0.2 s.
        Advance(5.05);
        ASSERT_FALSE(Wheel().isStarted);
        Advance(0.2);
        ASSERT_TRUE(PopupShown());
    }
    int Spin() { return AchievementPrefs::DailySpinCount(); }
    // A wheel whose turn costs `cost` coins, opened with 100 coins.
    void OpenCosting(int cost, std::uint64_t seed) {
        CurrencyController::SetBalance(100);
        Open(seed);
        Wheel().turnCost = cost;
    }
    // What the store holds after a kill: the coins, the prize still owed, and whether the day's
    // turn is open.
    struct Saved {
        int coins;
        int owed;
        bool turnLeft;
    };
    Saved SavedNow() {
        return {CurrencyController::GetBalance(), DailyPrizes::WheelOwed(),
                DailyChallengeSelection::GetInstance().isCanDoDailyReward()};
    }
};

// The cases of a turn: the day's free turn, and one bought with coins.
constexpr int kTurnCosts[] = {0, 10};

TEST_F(PrizeWheel, StopAngleToPieceTable) {
    // Pieces lie 45 degrees apart with piece 0 at -90: -135 is one step on, piece 1, and -45 is
    // seven steps on, piece 7. A positive angle (90), one past a full turn (-405) and one between
    // steps (-100) give -1; -44.6 is cut to -44, which is between steps too.
    const struct {
        float angle;
        int piece;
    } cases[] = {
        {-90, 0}, {-135, 1}, {-180, 2},  {-225, 3}, {-270, 4},  {-315, 5},   {-360, 6}, {0, 6},
        {-45, 7}, {-0.f, 6}, {-100, -1}, {90, -1},  {-405, -1}, {-44.6f, -1}};  // whole degrees, cut toward 0
    for (const auto& c : cases)
        EXPECT_EQ(GameController::PieceForAngle(c.angle), c.piece) << c.angle;
    // The initial sector angles give piece s for sector s, also after whole turns.
    GameController wheel;
    // fmod keeps the sign, so the angle stays in the negative range PieceForAngle() takes: sector
    // 7 after seven turns is -2565, which leaves -45 and piece 7.
    for (int s = 0; s < 8; ++s)
        for (int k = 5; k <= 7; ++k)
            EXPECT_EQ(GameController::PieceForAngle(std::fmod(wheel.sectorsAngles[s] - 360.f * k, 360.f)), s);
}

TEST_F(PrizeWheel, EasingsStartAtZeroEndAtOneAndNeverLeaveTheRange) {
    for (int change : {0, 1, 2}) {
        EXPECT_EQ(GameController::Eased(0, change), 0);
        EXPECT_EQ(GameController::Eased(1, change), 1);
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            float e = GameController::Eased(i / 100.f, change);
            EXPECT_GE(e, last);
            EXPECT_LE(e, 1);
            last = e;
        }
    }
}

TEST_F(PrizeWheel, TheControlledDrawFollowsTheRisingChances) {
    GameController wheel;
    wheel.random.Seed(2024);
    // The chances are rising bounds, not weights. A piece gets about the step from the one before:
    // 10, 30 - 10 = 20, 60 - 30 = 30 and 100 - 60 = 40 in a hundred. As weights they would give 5,
    // 15, 30 and 50.
    for (int c : {10, 30, 60, 100})
        wheel.PiecesOfWheel.push_back(
            {GameController::RewardEnum::Gold, {}, "", UiKit::Icon::Coin, 1, c, {}});
    std::map<int, int> counts;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i)
        ++counts[wheel.GetRewardIndex()];
    const double expected[] = {0.11, 0.20, 0.30, 0.39};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(counts[i] / double(draws), expected[i], 0.01) << "piece " << i;
    // The loop above has already made entries 0 to 3, so a fifth would be an index outside the
    // pieces.
    EXPECT_EQ(counts.size(), 4u);
}

TEST_F(PrizeWheel, TheScreensOwnOddsGiveAMeanNearTwentyCoins) {
    Open(99);
    std::map<int, int> counts;
    const int draws = 100000;
    double coins = 0;
    for (int i = 0; i < draws; ++i) {
        int piece = Wheel().GetRewardIndex();
        ++counts[piece];
        coins += Wheel().Piece(piece)->rewardAmount;
    }
    const double expected[] = {0.25, 0.20, 0.15, 0.12, 0.10, 0.08, 0.06, 0.04};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Wheel().Piece(i)->rewardCategory, GameController::RewardEnum::Gold);
        EXPECT_NEAR(counts[i] / double(draws), expected[i], 0.01) << "piece " << i;
    }
    // Ties the odds to the amounts: piece 7 pays 100 coins, so its 0.04 alone makes 4 of the 19.8.
    EXPECT_NEAR(coins / draws, 19.8, 0.5);
    EXPECT_EQ(Wheel().turnCost, 0);
}

TEST_F(PrizeWheel, ADrawWithNoQualifyingPieceRepeatsThePreviousOne) {
    GameController wheel;
    wheel.random.Seed(5);
    // No bound is above 40, so a higher roll qualifies neither piece.
    for (int c : {20, 40})
        wheel.PiecesOfWheel.push_back(
            {GameController::RewardEnum::Gold, {}, "", UiKit::Icon::Coin, 1, c, {}});
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        int before = wheel.selectedRewardIndex;
        last = wheel.GetRewardIndex();
        if (!wheel.rewardSelected) {
            EXPECT_EQ(last, before);
        }
    }
}

TEST_F(PrizeWheel, AFreshInstallWritesZeroUnderTheSevenCounters) {
    Open();
    for (const char* key : GameController::kCounterKeys) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
        EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
    }
    EXPECT_FALSE(Find("OtherCounters")->GetChild(0)->IsActiveSelf()) << "gold alone is shown";
}

TEST_F(PrizeWheel, ATurnOfSevenTurnsToSectorSevenEndsAtMinus2565AndTicksOnEveryPin) {
    // Find a seed whose turn is seven full turns to sector 7.
    std::uint64_t seed = 0;
    // Opens the scene anew for each seed, because the button gives one turn per visit. finalAngle
    // is known right after the tap, so no turn has to be played out.
    for (std::uint64_t s = 1; s < 3000 && !seed; ++s) {
        Open(s);
        Tap("TurnButton");
        // Seven full turns and one step of 45: 7 * 360 + 45 = 2565.
        if (Wheel().finalAngle == -2565.f)
            seed = s;
    }
    ASSERT_NE(seed, 0u);
    Open(seed);
    auto* stopper = Find("Stopper")->GetComponent<Rotaria::Stopper>();
    Tap("TurnButton");
    ASSERT_EQ(Wheel().finalAngle, -2565.f);
    EXPECT_TRUE(Wheel().rewardImageHeader->IsActiveSelf()) << "the header shows from the first turn";
    Advance(2.5);
    EXPECT_TRUE(Wheel().isStarted);
    EXPECT_FALSE(Wheel().turnButton->interactable) << "one turn per visit";
    Advance(2.6);
    EXPECT_FALSE(Wheel().isStarted);
    EXPECT_EQ(Find("Wheel")->localRotation, -2565.f);
    EXPECT_EQ(Wheel().startAngle, -45.f);
    EXPECT_EQ(Wheel().rewardIndex, 7);
    // The division is exact, 57 pins. A fast frame may pass more than one pin, so counting at most
    // one tick a frame could fall short.
    EXPECT_EQ(stopper->ticks, 2565 / 45) << "one tick per pin, none lost at top speed";
    EXPECT_EQ(Wheel().rewardTextHeader->text, "100") << "the header shows the piece under the pointer";
}

TEST_F(PrizeWheel, TurnStopClaimHomeWithThePrizeAndTheGateClosed) {
    Load(Scenes::kHome);
    Tap("DailyReward");
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kPrizeWheel);
    Wheel().random.Seed(3);
    const int before = CurrencyController::GetBalance();
    TurnToTheEnd();
    const int prize = Prize();
    EXPECT_EQ(Wheel().rewardTextPopup->text, "+" + std::to_string(prize));
    EXPECT_FALSE(DailyChallengeSelection::GetInstance().isCanDoDailyReward()) << "owed from the stop";
    EXPECT_EQ(DailyPrizes::WheelOwed(), prize);
    Tap("ClaimButton");
    // A second tap while the claim is under way must not pay again.
    Tap("ClaimButton");
    Advance(0.6);
    EXPECT_EQ(CurrencyController::GetBalance(), before + prize);
    EXPECT_EQ(Spin(), 1);
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kHome);
    EXPECT_EQ(CurrencyController::GetBalance(), before + prize) << "paid once";
    // Once paid, the debt is removed; left in place, it would be paid again at the next start.
    EXPECT_FALSE(Store().HasKey(DailyPrizes::kWheelOwedKey));
    Advance(0.5);
    Tap("DailyReward");
    EXPECT_TRUE(Showing(DialogType::Ok));
}

TEST_F(PrizeWheel, DoublingPaysTwiceAndResetsTheMultiplier) {
    Open(8);
    const int before = CurrencyController::GetBalance();
    TurnToTheEnd();
    const int prize = Prize();
    Tap("DoubleButton");  // no video: the toast, the pop-up stays
    EXPECT_EQ(ToastText(), DailyVideo::kUnavailableMessage);
    EXPECT_TRUE(PopupShown());
    ads.available = true;
    Tap("DoubleButton");
    // Back at 1 right after the tap, though the doubled sum is still paid; left at 2 it would
    // carry over to a later prize.
    EXPECT_EQ(Wheel().rewardMultiplier, 1);
    Advance(0.6);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 2 * prize);
}

TEST_F(PrizeWheel, TheBackKeyLeavesWhenIdleAndClaimsWhenThePrizeIsUp) {
    Open();
    play->Back();
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kHome);
    EXPECT_TRUE(DailyChallengeSelection::GetInstance().isCanDoDailyReward());
    Load(Scenes::kPrizeWheel);
    const int before = CurrencyController::GetBalance();
    TurnToTheEnd();
    const int prize = Prize();
    // With the pop-up up, the key acts as the claim button and does not throw the prize away.
    play->Back();
    Advance(0.6);
    EXPECT_EQ(CurrencyController::GetBalance(), before + prize);
    AfterFade();
    EXPECT_EQ(Scene(), Scenes::kHome);
}

TEST_F(PrizeWheel, AKillBetweenTheStopAndTheClaimPaysOnceAtTheNextStart) {
    UseStoreFile();
    Open(11);
    const int before = CurrencyController::GetBalance();
    TurnToTheEnd();
    const int prize = Prize();
    KillAndStartAgain();
    // The kill neither loses nor pays the prize: the debt waits in the store until
    // PayOwedAtStart().
    EXPECT_EQ(CurrencyController::GetBalance(), before);
    EXPECT_EQ(DailyPrizes::PayOwedAtStart(), prize);
    EXPECT_EQ(CurrencyController::GetBalance(), before + prize);
    EXPECT_FALSE(DailyChallengeSelection::GetInstance().isCanDoDailyReward()) << "the day's gate is closed";
    EXPECT_EQ(Spin(), 1);
    KillAndStartAgain();
    EXPECT_EQ(DailyPrizes::PayOwedAtStart(), 0);
    EXPECT_EQ(CurrencyController::GetBalance(), before + prize);
    EXPECT_EQ(Spin(), 1);
}

TEST_F(PrizeWheel, TheTurnsCostIsSavedWithItsPrizeAndTheWheelLandsOnIt) {
    for (int cost : kTurnCosts) {
        SCOPED_TRACE("cost " + std::to_string(cost));
        UseStoreFile();
        OpenCosting(cost, 11);
        // What a kill at the moment the coins are written, and just after the tap, would leave.
        std::vector<Saved> killedAt;
        // The callback runs as the coins are written, the moment when a kill could leave coins
        // taken with no prize owed for them.
        auto watch = CurrencyController::onBalanceStored.Add(
            [&](int) { killedAt.push_back(AfterAKill([this] { return SavedNow(); })); });
        Tap("TurnButton");
        // Removed before the claim, whose own coin write would add another state to the list.
        CurrencyController::onBalanceStored.Remove(watch);
        ASSERT_TRUE(Wheel().isStarted);
        ASSERT_EQ(killedAt.size(), cost > 0 ? 1u : 0u) << "the coins written once";
        killedAt.push_back(AfterAKill([this] { return SavedNow(); }));
        const int prize = Prize();
        for (const Saved& saved : killedAt) {
            bool owed = saved.owed != 0;
            // Coins and prize must be saved together. With a cost of 10 the store may hold 100
            // coins and nothing owed, or 90 and the prize; 90 with nothing owed fails. A free turn
            // leaves 100 either way.
            EXPECT_EQ(saved.coins != 100, cost > 0 && owed)
                << "coins " << saved.coins << " saved with " << saved.owed << " owed";
            EXPECT_EQ(saved.turnLeft, !owed) << "the day's turn is taken with the prize";
        }
        EXPECT_EQ(killedAt.back().coins, 100 - cost);
        EXPECT_EQ(killedAt.back().owed, prize);
        // The turn shows the prize decided at its start, and the claim pays it once.
        Advance(5.25);
        ASSERT_TRUE(PopupShown());
        // The angle the wheel rests at must name the piece drawn at the start, or the player would
        // see one prize and get another.
        EXPECT_EQ(GameController::PieceForAngle(Wheel().startAngle), Wheel().rewardIndex);
        EXPECT_EQ(Wheel().rewardTextPopup->text, "+" + std::to_string(prize));
        Tap("ClaimButton");
        Advance(0.6);
        EXPECT_EQ(CurrencyController::GetBalance(), 100 - cost + prize);
        EXPECT_EQ(DailyPrizes::WheelOwed(), 0);
        RemoveStoreFile();
    }
}

TEST_F(PrizeWheel, AKillDuringTheTurnPaysItsPrizeOnceAtTheNextStart) {
    for (int cost : kTurnCosts) {
        SCOPED_TRACE("cost " + std::to_string(cost));
        UseStoreFile();
        OpenCosting(cost, 8);
        Tap("TurnButton");
        Advance(2.5);
        ASSERT_TRUE(Wheel().isStarted) << "killed mid-turn";
        const int prize = Prize();
        KillAndStartAgain();
        // The cost was saved at the tap; the prize is not in the balance until the next start pays
        // it.
        EXPECT_EQ(CurrencyController::GetBalance(), 100 - cost);
        EXPECT_EQ(DailyPrizes::PayOwedAtStart(), prize);
        EXPECT_EQ(CurrencyController::GetBalance(), 100 - cost + prize);
        EXPECT_FALSE(DailyChallengeSelection::GetInstance().isCanDoDailyReward()) << "no second turn today";
        EXPECT_EQ(Spin(), 1);
        KillAndStartAgain();
        EXPECT_EQ(DailyPrizes::PayOwedAtStart(), 0);
        EXPECT_EQ(CurrencyController::GetBalance(), 100 - cost + prize);
        RemoveStoreFile();
    }
}

// The prize left unclaimed on its pop-up draws nothing new once the pop-up has come in.
TEST_F(PrizeWheel, ThePrizePopUpHoldsStillOnceItHasComeIn) {
    Open(3);
    TurnToTheEnd();
    // Lets the pop-up finish coming in before stillness is measured.
    Advance(3);
    EXPECT_TRUE(HoldsStill(5)) << "nothing on the screen moves";
}

}  // namespace
