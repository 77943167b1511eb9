// The achievements' rules and their screen: targets that rise by their step with no upper bound,
// progress from the records, the claim through the row's button, and the badge.
#include "daily/AchievementPrefs.h"
#include "daily/AchievementReporter.h"
#include "daily/AchievementSceneController.h"
#include "daily/DailyFixture.h"
#include "data/ClassicPrefs.h"
#include "data/CurrencyController.h"
#include "shell/OnCanvas.h"
#include "shell/Settings.h"

namespace {

// Rules are checked through the reporter and the stored records, and the screen through its rows.
// The row helpers need the achievements scene loaded first, because they look the rows up in the
// live scene and use what they find without a null check.
class Achievements : public DailyFixture {
  protected:
    AchievementReporter& Reporter() { return *AchievementReporter::Instance; }
    AchievementListItem Item(AchievementType type) {
        // The types count from 1 and the list from 0, so type 1 is at index 0. This relies on the
        // list keeping the order of the types, which the first test below checks. The list is
        // asked for anew on every call, so an item shows the records as they are at that moment.
        return Reporter().GetAchievementListItem()[static_cast<std::size_t>(static_cast<int>(type) - 1)];
    }
    // Row names carry the type's own number, without the shift by one that the list index needs:
    // Level is Row1.
    engine::Node* Row(AchievementType type) { return Find("Row" + std::to_string(static_cast<int>(type))); }
    AchievementItemController* RowController(AchievementType type) {
        return Row(type)->GetComponent<AchievementItemController>();
    }
};

// Coin progress is the balance itself and not a counter of its own, which is why it begins at 10
// while the others begin at 0.
TEST_F(Achievements, AFreshInstallHasEveryTargetAtItsStep) {
    const struct {
        AchievementType type;
        int target, gold, progress;
        const char* title;
        const char* description;
    } rules[] = {
        {AchievementType::Level, 5, 5, 0, "Mode Sarumpa", "Selesaikan level 5 Mode Sarumpa"},
        {AchievementType::ClassicLevel, 5, 5, 0, "Mode TTS", "Selesaikan level 5 Mode TTS"},
        {AchievementType::LevelMatch, 10, 15, 0, "Mode Sarumpa & TTS",
         "Selesaikan level 10 Mode Sarumpa & TTS"},
        {AchievementType::KoinCount, 200, 30, 10, "Jumlah Koin", "Kumpulkan 200 koin"},
        {AchievementType::DailyChallengeCleared, 2, 10, 0, "Tantangan Harian",
         "Selesaikan Tantangan Harian 2 kali"},
        {AchievementType::FreeCoinRedeem, 5, 5, 0, "Koin Gratis", "Ambil Koin Gratis sebanyak 5 kali"},
        {AchievementType::DailySpin, 5, 5, 0, "Hadiah Harian", "Ambil Hadiah Harian sebanyak 5 kali"},
    };
    auto items = Reporter().GetAchievementListItem();
    // Stops the test on a wrong count, because the loop indexes both the items and the rules up to
    // 6.
    ASSERT_EQ(items.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const auto& r = rules[i];
        EXPECT_EQ(items[i].type, r.type);
        EXPECT_EQ(AchievementReporter::GetAchievementCurrentTarget(r.type), r.target);
        EXPECT_EQ(items[i].goldToBeClaimed, r.gold);
        EXPECT_EQ(AchievementReporter::GetCurrentAchievementProgress(r.type), r.progress);
        EXPECT_EQ(items[i].title, r.title);
        EXPECT_EQ(items[i].description, r.description);
        EXPECT_FALSE(items[i].canClaim);
        EXPECT_EQ(items[i].progressText, std::to_string(r.progress) + "/" + std::to_string(r.target));
    }
    EXPECT_FALSE(Reporter().ShouldShowAchievementBadge());
}

TEST_F(Achievements, AnOutOfRangeTypeReadsAsNothing) {
    // The valid types run from 1 to 7, so 8 lies just past the end and the 0 used below just
    // before the start. Both must give an empty or zero answer and not index outside the rules.
    auto bad = static_cast<AchievementType>(8);
    EXPECT_EQ(AchievementReporter::GetDelta(bad), 0);
    EXPECT_EQ(AchievementReporter::GetTitle(bad), "");
    EXPECT_EQ(AchievementReporter::GetCurrentAchievementProgress(static_cast<AchievementType>(0)), 0);
}

TEST_F(Achievements, LevelMatchFollowsTheLowerModeAndCountersTheirRecords) {
    Prefs::SetUnlockedLevel(30);
    ClassicPrefs::SetUnlockedLevel(8);
    // With 30 and 8 unlocked the shared progress is the smaller one, 8, so getting ahead in a
    // single mode does not advance it.
    EXPECT_EQ(AchievementReporter::GetCurrentAchievementProgress(AchievementType::LevelMatch), 8);
    Reporter().IncreaseDailyChallengeClearedProgress();
    Reporter().IncreaseDailySpinProgress();
    Reporter().IncreaseDailySpinProgress();
    Reporter().IncreaseFreeCoinRedeemProgress();
    // Without this the counts below could come from memory and would not show that the increases
    // reached the store.
    AchievementPrefs::ResetCache();  // a new process reads them back
    EXPECT_EQ(AchievementPrefs::DailyChallengeCount(), 1);
    EXPECT_EQ(AchievementPrefs::DailySpinCount(), 2);
    EXPECT_EQ(AchievementPrefs::FreeCoinCount(), 1);
    EXPECT_EQ(Store().GetInt("daily_spin_count"), 2);
}

TEST_F(Achievements, ClaimingOnTheScreenPaysAndRaisesTheTarget) {
    // Unlocked levels count from 0, so 5 means that levels 0 to 4 are won. It is set before the
    // scene loads so that the rows are filled from it.
    Prefs::SetUnlockedLevel(5);  // five levels won: the first Level target
    Load(Scenes::kAchievements);
    ASSERT_NE(AchievementSceneController::Instance, nullptr);
    // The pointer is kept across the claim: the same row has to show its new target in place,
    // without the scene being loaded again.
    AchievementItemController* level = RowController(AchievementType::Level);
    EXPECT_TRUE(level->claimButton->interactable);
    EXPECT_EQ(level->progressText->text, "Ambil");
    EXPECT_EQ(level->descText->text, "Selesaikan level\u00A05 Mode\u00A0Sarumpa")
        << "the number and the last word never stand alone on a line";
    EXPECT_FALSE(RowController(AchievementType::ClassicLevel)->claimButton->interactable);
    const int before = CurrencyController::GetBalance();
    play->Tap(Row(AchievementType::Level)->FindDescendant("Claim"));
    // The balance is paid at the tap itself, before any coin has landed, so the payment does not
    // depend on the animation being played to its end.
    EXPECT_EQ(CurrencyController::GetBalance(), before + 5);
    EXPECT_EQ(FlyingCoins(), 5) << "the coins fly to the balance";
    Advance(1);
    EXPECT_EQ(FlyingCoins(), 0) << "and land";
    // The target moves up by its step, from 5 to 10, and is stored. The five levels won then read
    // as 5/10, which is what disables the button.
    EXPECT_EQ(Store().GetInt("current_redeemable_Level"), 10);
    EXPECT_EQ(level->progressText->text, "5/10");
    EXPECT_FALSE(level->claimButton->interactable);
    EXPECT_EQ(AchievementSceneController::Instance->textCoin->text, std::to_string(before + 5));
    play->Tap(Row(AchievementType::Level)->FindDescendant("Claim"));
    EXPECT_EQ(CurrencyController::GetBalance(), before + 5) << "a disabled button claims nothing";

    // Back home: nothing else waits, so no badge.
    play->Back();
    AfterFade();
    ASSERT_EQ(Scene(), Scenes::kHome);
    // The level row stands at 5/10, the coins are far below 200, and the row for both modes is
    // still at 0 because no TTS level is won.
    EXPECT_FALSE(Find("Badge")->IsActiveInHierarchy());
}

// Every row's title and description at every text size: within the row, neither over the other.
TEST_F(Achievements, RowTextsStayApartAtEveryTextSize) {
    for (int textSize : {100, 125, 150}) {
        SCOPED_TRACE(textSize);
        Settings::SetTextSize(textSize);
        // The scene is loaded again for each size, after the setting has changed, so that the rows
        // are laid out with it.
        Load(Scenes::kAchievements);
        for (int type = 1; type <= 7; ++type) {
            AchievementItemController* row = RowController(static_cast<AchievementType>(type));
            ASSERT_NE(row, nullptr);
            const DrawnSpan title = SpanOf(row->titleText->GetNode());
            const DrawnSpan desc = SpanOf(row->descText->GetNode());
            const engine::Vec2 size = row->GetNode()->size;
            EXPECT_TRUE(title.Within(size)) << row->titleText->text;
            EXPECT_TRUE(desc.Within(size)) << row->descText->text;
            EXPECT_FALSE(title.Overlaps(desc)) << row->titleText->text;
        }
    }
    // The last pass leaves the size at 150. Deleting the key brings back the default, and applying
    // the settings puts it into effect for the tests that follow.
    engine::PrefStore::Main().DeleteKey(Settings::kTextSizeKey);
    Settings::Apply();
}

// "Selesaikan level 5" is claimable once level 5 is won, not while it is being played; a replay of an
// older level takes nothing away.
TEST_F(Achievements, TheLevelTargetCountsTheLevelsWon) {
    // Levels 0, 1 and 2 are won and index 3, the fourth level, is the one played. Winning it
    // raises the progress from 3 to 4, one short of the target of 5.
    Prefs::SetUnlockedLevel(3);
    Prefs::SetCurrentLevel(3);
    Load(Scenes::kWordWheelLevel);
    SwipeAllAnswers();
    Advance(1.3);
    Tap("Next");  // level 4 won, on to level 5
    AfterFade();
    Load(Scenes::kAchievements);
    EXPECT_EQ(RowController(AchievementType::Level)->progressText->text, "4/5");
    EXPECT_FALSE(RowController(AchievementType::Level)->claimButton->interactable);

    // No level is chosen here: the tap on Next has already moved the current level on to the
    // fifth. This time the way out is Menu, so the win has to count without going on to another
    // level.
    Load(Scenes::kWordWheelLevel);
    SwipeAllAnswers();
    Advance(1.3);
    Tap("Menu");
    AfterFade();
    // Progress comes from the unlocked level and not from the current one; otherwise this replay
    // would drop the row below its target and take the claim away.
    Prefs::SetCurrentLevel(1);  // a replay chosen on the map
    Load(Scenes::kAchievements);
    EXPECT_EQ(RowController(AchievementType::Level)->progressText->text, "Ambil");
    EXPECT_TRUE(RowController(AchievementType::Level)->claimButton->interactable);
}

TEST_F(Achievements, TheCoinTargetFollowsTheBalanceAndRisesByTwoHundred) {
    CurrencyController::SetBalance(200);
    // Reaching the target exactly is enough: 200 of 200 can be claimed. The claim is not
    // remembered, though, and goes once the balance falls to 150.
    EXPECT_TRUE(Item(AchievementType::KoinCount).canClaim);
    EXPECT_TRUE(Reporter().ShouldShowAchievementBadge());
    CurrencyController::SetBalance(150);
    EXPECT_FALSE(Item(AchievementType::KoinCount).canClaim) << "spent again";
    CurrencyController::SetBalance(400);
    Load(Scenes::kAchievements);
    play->Tap(Row(AchievementType::KoinCount)->FindDescendant("Claim"));
    // The claim adds 30 to the 400 and raises the target by a single step, from 200 to 400, even
    // though the balance had already reached the second target. The next claim is therefore open
    // at once.
    EXPECT_EQ(CurrencyController::GetBalance(), 430);
    EXPECT_EQ(AchievementReporter::GetAchievementCurrentTarget(AchievementType::KoinCount), 400);
    EXPECT_TRUE(RowController(AchievementType::KoinCount)->claimButton->interactable) << "430 reaches 400";
}

TEST_F(Achievements, TargetsHaveNoUpperBoundAndALevelTargetPastTheLastLevelStaysOutOfReach) {
    AchievementReporter::SetAchievementCurrentTarget(AchievementType::Level, 905);
    Prefs::SetUnlockedLevel(900);  // every level won
    AchievementListItem item = Item(AchievementType::Level);
    EXPECT_FALSE(item.canClaim);
    EXPECT_EQ(item.progressText, "900/905");
    // Raising the target does not look at how many levels exist: 905 plus the step of 5 gives 910,
    // although the progress stands at 900.
    EXPECT_EQ(AchievementReporter::IncreaseAchievementCurrentTarget(AchievementType::Level), 910);
    // Only 50 remain below the largest int while the coin step is 200, so a plain addition would
    // overflow. The target has to stop at INT_MAX, as a negative one would be reached by any
    // balance.
    AchievementReporter::SetAchievementCurrentTarget(AchievementType::KoinCount, INT_MAX - 50);
    EXPECT_EQ(AchievementReporter::IncreaseAchievementCurrentTarget(AchievementType::KoinCount), INT_MAX)
        << "never wraps round to a claimable target";
}

TEST_F(Achievements, AScreenWithAnotherNumberOfRowsIsNotFilled) {
    Load(Scenes::kAchievements);
    auto* screen = AchievementSceneController::Instance;
    // Leaves six row controllers for seven achievements. The reload has to report failure on the
    // mismatch and not pair rows with items by index.
    screen->_achievementItemControllers.pop_back();
    EXPECT_FALSE(screen->ReloadAchievements());
}

TEST_F(Achievements, TheDailyWinAndTheWheelFeedTheirCounters) {
    DailyPrizes::RecordChallengeWon(20);
    DailyPrizes::RecordWheelTurned(0, 15);
    // Turning the wheel and paying its prize are two calls for one spin, and together they must
    // add 1 to the count, not 2.
    DailyPrizes::PayWheelPrize(1);
    EXPECT_EQ(AchievementPrefs::DailyChallengeCount(), 1);
    EXPECT_EQ(AchievementPrefs::DailySpinCount(), 1);
    // A second win before the first was paid adds to it rather than overwriting it.
    DailyPrizes::RecordChallengeWon(20);
    EXPECT_EQ(AchievementPrefs::DailyChallengeCount(), 2);
    // The first 20 is still owed when the second win comes, so the debt is 20 + 20 = 40, while the
    // count goes up with each win without waiting for payment.
    EXPECT_EQ(DailyPrizes::ChallengeOwed(), 40);
}

}  // namespace

namespace {

// On a window too short for the list (a 4:5 portrait one) the rows keep a readable size and the
// list scrolls: the wheel and Page Down bring the last row in whole, the wheel up the first again;
// where the list fits, the wheel moves nothing.
TEST_F(Achievements, AListTallerThanItsRoomScrollsByTheWheel) {
    const auto canvasY = [](engine::Node* node) { return engine::InputScript::CanvasPointOf(node).y; };
    // A frame runs after each key so that every notch is handled by itself. Page Down goes through
    // the same helper, as the wheel is fed as a key too.
    const auto wheel = [this](int key, int notches) {
        for (int i = 0; i < notches; ++i) {
            engine->input.FeedKeyDown(key);
            Frames(1);
        }
    };
    engine->SetScreenSize(540, 960);
    Load(Scenes::kAchievements);
    const float fitted = canvasY(Row(AchievementType::Level));
    wheel(engine::kKeyWheelDown, 3);
    EXPECT_FLOAT_EQ(canvasY(Row(AchievementType::Level)), fitted) << "a list that fits stays";

    engine->SetScreenSize(800, 1000);
    // The scene stays loaded while the window changes, so the layout needs these frames to follow
    // the new size before anything is measured.
    Frames(2);
    engine::Node* view = Find("AchievementView");
    ASSERT_NE(view, nullptr) << "the room that cuts the list";
    const float roomBottom = canvasY(view) - view->size.y / 2, roomTop = canvasY(view) + view->size.y / 2;
    engine::Node* last = Find("Row7");
    engine::Node* first = Find("Row1");
    const auto bottomOf = [&](engine::Node* row) {
        // A row's size is given before scaling, so half of it is multiplied by the scale on
        // screen: a height of 100 at scale 0.9 reaches 45 from the centre.
        return canvasY(row) - row->size.y * row->GetLossyScale().y / 2;
    };
    const auto topOf = [&](engine::Node* row) {
        return canvasY(row) + row->size.y * row->GetLossyScale().y / 2;
    };
    EXPECT_GE(last->GetLossyScale().y, 0.9f) << "the rows keep their size";
    const float startTop = topOf(first);
    EXPECT_NEAR(startTop, roomTop, 10) << "the list starts at the room's top";
    // Confirms that there is something to scroll; if the last row were already in view, the checks
    // after the wheel would prove nothing.
    EXPECT_LT(bottomOf(last), roomBottom) << "the last row is below the room";
    wheel(engine::kKeyWheelDown, 1);
    wheel(engine::kKeyPageDown, 1);
    EXPECT_NEAR(bottomOf(last), roomBottom, 10)
        << "the wheel and Page Down bring the last row in, no further";
    EXPECT_GT(topOf(first), roomTop) << "and take the first out at the top";
    // Ten notches are more than the two steps down called for, so the list has to stop at its
    // starting place and not run past it.
    wheel(engine::kKeyWheelUp, 10);
    EXPECT_FLOAT_EQ(topOf(first), startTop) << "back at the top, no further";
}

}  // namespace
