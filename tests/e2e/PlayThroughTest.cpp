// Scripted play of the word-wheel level screen, as a player would: swipes, taps, back key, time.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "wordwheel/ExtraWord.h"
#include "wordwheel/ExtraWordPelkDialog.h"
#include "wordwheel/LevelFixture.h"

namespace {

class PlayThrough : public LevelFixture {};

TEST_F(PlayThrough, SwipingEveryAnswerWinsAfterOneSecondAndNextOpensTheNextLevel) {
    Open(0);
    ASSERT_NE(WordRegion::instance, nullptr);
    Advance(0.6);  // the first level's how-to request passes (no such dialog on this screen)
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        Swipe(line->answer);
    EXPECT_TRUE(MainController::instance->isGameComplete);
    EXPECT_TRUE(Prefs::LevelProgress().empty()) << "progress is deleted when the level is done";
    Advance(0.9);
    EXPECT_FALSE(WinShowing());
    Advance(0.2);
    ASSERT_TRUE(WinShowing());
    Advance(0.5);
    EXPECT_EQ(Prefs::UnlockedLevel(), 1);
    Tap("Next");
    Frames(3);
    Advance(0.3);
    EXPECT_EQ(Prefs::CurrentLevel(), 1);
    ASSERT_NE(MainController::instance, nullptr);
    EXPECT_EQ(MainController::instance->level, 1);
    EXPECT_FALSE(MainController::instance->isGameComplete);
    EXPECT_EQ(MainController::instance->levelText->text, "Level 2");
}

TEST_F(PlayThrough, HintAndBoxPickAtExactAndShortBalances) {
    Open(2);
    SetBalance(10);  // exactly one hint
    Tap("Hint");
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(ShownStrings()[0].substr(0, 1), "1");
    Tap("Hint");  // short: nothing opens, nothing is taken
    EXPECT_EQ(Balance(), 0);
    std::string first = ShownStrings()[0];
    EXPECT_EQ(std::count(first.begin(), first.end(), '1'), 1);

    SetBalance(19);  // short of a pick
    Tap("PickBox");
    EXPECT_FALSE(GameState::enablePickBox);
    SetBalance(20);  // exactly one pick
    Tap("PickBox");
    EXPECT_TRUE(GameState::enablePickBox);
    Tap("PickBox");  // a second press only repeats the message
    EXPECT_EQ(ShellLink::LastToast(), WordRegion::kPickToast);
    LineWord* line = Region().lines[0];
    Cell* shown = line->cells[0];
    play->Tap(shown->GetNode());  // a shown box keeps the pick armed
    EXPECT_TRUE(GameState::enablePickBox);
    EXPECT_EQ(Balance(), 20);
    Cell* hidden = line->cells[1];
    play->Tap(hidden->GetNode());
    EXPECT_FALSE(GameState::enablePickBox);
    EXPECT_TRUE(hidden->IsShown());
    EXPECT_EQ(Balance(), 0);
}

TEST_F(PlayThrough, ALeftPickCostsNothing) {
    Open(2);
    SetBalance(20);
    Tap("PickBox");
    ASSERT_TRUE(GameState::enablePickBox);
    Open(2);  // the screen is left and opened again
    EXPECT_FALSE(GameState::enablePickBox);
    EXPECT_EQ(Balance(), 20);
}

TEST_F(PlayThrough, ExtraWordsUpToAClaimWithCoinsArrivingOneByOne) {
    Open(1);
    SetBalance(0);
    for (const char* word : {"harum", "ruah", "mur", "mar"})
        Swipe(word);
    Swipe("mur");  // a repeat counts once
    Advance(1);
    EXPECT_EQ(Prefs::ExtraProgress(), 4);
    EXPECT_FALSE(Find("LightOpen")->IsActiveSelf());
    Swipe("ham");
    Advance(0.5);
    EXPECT_GT(ExtraWord::instance->FlyingLetters(), 0) << "the letters are still on their way";
    Advance(0.1);  // 3 x 0.05 + 0.4 s after the find
    EXPECT_EQ(ExtraWord::instance->FlyingLetters(), 0);
    EXPECT_EQ(Prefs::ExtraProgress(), 5);
    EXPECT_TRUE(Find("LightOpen")->IsActiveSelf());
    EXPECT_EQ(Prefs::GetExtraWords(1).size(), 5u);

    Tap("ExtraWord");
    Advance(0.3);
    auto* dialog = dynamic_cast<ExtraWordPelkDialog*>(ShellLink::CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->progressText->text, "5/5");
    Tap("Claim");
    EXPECT_EQ(Prefs::ExtraProgress(), 0);
    EXPECT_FALSE(dialog->claimButton->IsActiveSelf());
    int last = Balance();
    std::vector<int> seen;
    for (int i = 0; i < 120 && Balance() < 10; ++i) {
        Frames(1);
        if (Balance() != last) {
            EXPECT_EQ(Balance(), last + 1) << "coins land one at a time";
            last = Balance();
            seen.push_back(last);
        }
    }
    EXPECT_EQ(Balance(), 10);
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(ExtraWord::PendingCoins(), 0);
    EXPECT_FALSE(Find("LightOpen")->IsActiveSelf());
}

TEST_F(PlayThrough, AClaimCutShortStillPaysInFullOnce) {
    Prefs::SetExtraProgress(5);
    Open(1);
    SetBalance(0);
    Tap("ExtraWord");
    Advance(0.3);
    Tap("Claim");
    Advance(0.35);  // a few coins are in the air
    EXPECT_LT(Balance(), 10);
    Open(1);  // the screen goes away mid-flight
    Advance(1);
    EXPECT_EQ(Balance(), 10);
    EXPECT_EQ(ExtraWord::PendingCoins(), 0);
}

TEST_F(PlayThrough, QuitMidLevelAndReopenShowsTheSameBoxes) {
    Prefs::SetUnlockedLevel(1);
    Open(1);
    SetBalance(100);
    Swipe("rumah");
    Tap("Hint");
    std::vector<std::string> before = ShownStrings();
    Open(1);
    EXPECT_EQ(ShownStrings(), before);
    EXPECT_TRUE(LineOf("rumah")->IsShown());
}

TEST_F(PlayThrough, ReplayingAnOlderLevelLeavesSavedProgressAlone) {
    Prefs::SetUnlockedLevel(1);
    Open(1);
    Swipe("rumah");
    std::vector<std::string> saved = Prefs::LevelProgress();
    ASSERT_FALSE(saved.empty());
    Open(0);
    EXPECT_FALSE(Prefs::IsLastLevel());
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        Swipe(line->answer);
    Advance(1.5);
    ASSERT_TRUE(WinShowing());
    EXPECT_EQ(Prefs::UnlockedLevel(), 1);
    EXPECT_EQ(Prefs::LevelProgress(), saved);
    Tap("Next");
    Advance(0.5);
    EXPECT_EQ(Prefs::CurrentLevel(), 1);
    EXPECT_EQ(ShownStrings(), saved);
}

TEST_F(PlayThrough, BackKeyAsksForThePauseDialogOnlyWhenNoDialogIsOpen) {
    std::vector<DialogType> asked;
    Open(2);
    ShellLink::Get().showDialog = [&](DialogType t, DialogShow) { asked.push_back(t); };
    play->Back();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], DialogType::Pause);
    ShellLink::Get().isDialogShowing = [] { return true; };
    play->Back();
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(PlayThrough, DialogsReplacedAndClosedWithTheBackKey) {
    Prefs::SetUnlockedLevel(2);
    Open(2);
    Tap("ExtraWord");
    Advance(0.3);
    ASSERT_NE(ShellLink::CurrentDialog(), nullptr);
    EXPECT_EQ(ShellLink::CurrentDialog()->dialogType, DialogType::ExtraWord);
    // The win replaces it.
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        line->ShowAnswer();
    Region().CheckGameComplete();
    Advance(1.3);
    ASSERT_TRUE(WinShowing());
    EXPECT_EQ(Find("ExtraWordDialog"), nullptr);
    play->Back();
    play->Back();  // during the hide: ignored, and no pause either
    Advance(0.5);
    EXPECT_EQ(ShellLink::CurrentDialog(), nullptr);
    EXPECT_EQ(Prefs::UnlockedLevel(), 3) << "unlocked once, when the dialog opened";
}

TEST_F(PlayThrough, StackedDialogComesBackWhenTheTopOneCloses) {
    Open(2);
    ShellLink::ShowDialog(DialogType::ExtraWord, DialogShow::REPLACE_CURRENT);
    Advance(0.3);
    LevelDialog* below = ShellLink::CurrentDialog();
    ShellLink::ShowDialog(DialogType::Win, DialogShow::STACK);
    Advance(0.3);
    EXPECT_FALSE(below->GetNode()->IsActiveSelf());
    play->Back();
    Advance(0.4);
    EXPECT_EQ(ShellLink::CurrentDialog(), below);
    EXPECT_TRUE(below->GetNode()->IsActiveSelf());
    play->Back();
    Advance(0.4);
    EXPECT_EQ(ShellLink::CurrentDialog(), nullptr);
}

TEST_F(PlayThrough, AMissingOrBrokenLevelShowsAMessageAndDoesNotCrash) {
    for (int level : {5, 6}) {
        engine::LogCapture log;
        Open(level);
        EXPECT_TRUE(MainController::instance == nullptr || MainController::instance->LoadFailed());
        EXPECT_EQ(ShellLink::LastToast(), MainController::kLoadFailedMessage);
        EXPECT_TRUE(log.Contains("could not be opened"));
        Frames(5);
    }
}

}  // namespace
