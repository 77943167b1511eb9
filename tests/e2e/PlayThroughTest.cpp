// Scripted play of the word-wheel level screen through the real shell, as a player would: swipes,
// taps, the back key and game time.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/ConfigController.h"
#include "platform/Log.h"
#include "platform/store/PrefStore.h"
#include "shell/PausePelkDialog.h"
#include "shell/ScreenFader.h"
#include "wordwheel/ExtraWord.h"
#include "wordwheel/ExtraWordPelkDialog.h"
#include "wordwheel/LevelFixture.h"
#include "wordwheel/WinPelkDialog.h"

namespace {

// Plays the level screen with swipes, taps, the back key and stepped game time, then checks boxes,
// balance, dialogs and stored progress. Delays, fades and hides move on only when a test advances
// time, so many checks sit just before and just after a known moment. Scene objects are reached
// through static instances and the preference store carries progress from one opening to the next.
// Opening a level again inside a test therefore stands for leaving the screen and coming back.
class PlayThrough : public LevelFixture {
  protected:
    // Walks a copy of the line list, so the loop stays valid even if a swipe changes the region's
    // own list. Lines that are already shown are swiped again too.
    void SwipeEveryAnswer() {
        for (LineWord* line : std::vector<LineWord*>(Region().lines))
            Swipe(line->answer);
    }
    bool Showing(DialogType type) const { return Dialogs().IsDialogShowing(type); }
    // The dialog's show animation has played.
    void Settle() { Advance(0.3); }
};

TEST_F(PlayThrough, FirstLevelTeachesThenWinsAfterOneSecondAndNextFadesIntoTheNextLevel) {
    Open(0);
    ASSERT_NE(WordRegion::instance, nullptr);
    // The two waits bracket the half second: nothing at 0.4 s, the dialog at 0.55 s.
    Advance(0.4);
    EXPECT_FALSE(Showing(DialogType::HowtoPlay));
    Advance(0.15);
    ASSERT_TRUE(Showing(DialogType::HowtoPlay)) << "the first level teaches after half a second";
    Settle();
    SwipeEveryAnswer();  // the board waits while the dialog is up
    EXPECT_FALSE(MainController::instance->isGameComplete);
    play->Back();
    EXPECT_FALSE(Showing(DialogType::HowtoPlay));
    EXPECT_FALSE(Showing(DialogType::Pause)) << "the back key that closed a dialog opens no pause";
    // The closed dialog gets time to finish its hide, so this second pass over the same answers
    // differs from the ignored one only in that no dialog is up.
    Advance(0.3);

    SwipeEveryAnswer();
    EXPECT_TRUE(MainController::instance->isGameComplete);
    EXPECT_TRUE(Prefs::LevelProgress().empty()) << "progress is deleted when the level is done";
    // The win is due one second after the last answer: absent at 0.9 s, present at 1.05 s.
    Advance(0.9);
    EXPECT_FALSE(WinShowing());
    Advance(0.15);
    ASSERT_TRUE(WinShowing());
    Settle();
    // Stored levels count from 0 and titles from 1, so finishing level 0 unlocks index 1 while the
    // dialog says LEVEL 1.
    EXPECT_EQ(Prefs::UnlockedLevel(), 1);
    auto* win = dynamic_cast<WinPelkDialog*>(CurrentDialog());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->title->text, "LEVEL 1");

    // Kept only to compare addresses while the old level is still up; it must not be dereferenced
    // once the next level has opened.
    MainController* before = MainController::instance;
    Tap("Next");
    EXPECT_EQ(Prefs::CurrentLevel(), 1);
    ASSERT_NE(ScreenFader::instance, nullptr);
    EXPECT_TRUE(ScreenFader::instance->blocker->IsEnabled()) << "the screen darkens before the switch";
    EXPECT_EQ(MainController::instance, before) << "the level stays until the fade-out ends";
    // The first 0.4 s spans the fade-out and the switch, with the blocker still on for the
    // fade-in; the second 0.4 s ends the fade-in and frees the screen.
    Advance(0.4);
    ASSERT_NE(MainController::instance, nullptr);
    EXPECT_EQ(MainController::instance->level, 1);
    EXPECT_FALSE(MainController::instance->isGameComplete);
    EXPECT_EQ(MainController::instance->levelText->text, "Level 2");
    EXPECT_TRUE(ScreenFader::instance->blocker->IsEnabled()) << "the new level fades in";
    Advance(0.4);
    EXPECT_FALSE(ScreenFader::instance->blocker->IsEnabled());
    EXPECT_FALSE(Dialogs().IsDialogShowing());
}

TEST_F(PlayThrough, HintAndBoxPickAtExactAndShortBalances) {
    Open(2);
    SetBalance(10);  // exactly one hint
    Tap("Hint");
    EXPECT_EQ(Balance(), 0);
    // Each line gives a string with one character per box, where 1 stands for a shown box. The
    // hint opened the first box of the first line.
    EXPECT_EQ(ShownStrings()[0].substr(0, 1), "1");
    Tap("Hint");  // short: nothing opens, nothing is taken, a dialog says so
    EXPECT_EQ(Balance(), 0);
    std::string first = ShownStrings()[0];
    // Counting the ones in the whole line, not just looking at its start, shows that the refused
    // hint opened no further box there.
    EXPECT_EQ(std::count(first.begin(), first.end(), '1'), 1);
    EXPECT_TRUE(Showing(DialogType::Ok));
    // Closes the dialog and lets its hide play out, so that the pick button is tried with nothing
    // on top of the board.
    play->Back();
    Settle();

    SetBalance(19);  // short of a pick
    Tap("PickBox");
    EXPECT_FALSE(GameState::enablePickBox);
    // A refused pick must not show the toast that asks the player to choose a box; the dialog is
    // the only answer.
    EXPECT_EQ(ToastText(), "");
    EXPECT_TRUE(Showing(DialogType::Ok));
    play->Back();
    Settle();
    SetBalance(20);  // exactly one pick
    Tap("PickBox");
    EXPECT_TRUE(GameState::enablePickBox);
    EXPECT_EQ(ToastText(), WordRegion::kPickToast);
    Tap("PickBox");  // a second press puts it away, a third arms it again
    EXPECT_FALSE(GameState::enablePickBox);
    Tap("PickBox");
    EXPECT_TRUE(GameState::enablePickBox);
    // The hint above opened box 0 of this line and nothing else has been opened, so box 0 serves
    // as the shown one and box 1 as the hidden one.
    LineWord* line = Region().lines[0];
    Cell* shown = line->cells[0];
    play->Tap(shown->GetNode());  // a shown box keeps the pick armed
    EXPECT_TRUE(GameState::enablePickBox);
    EXPECT_EQ(Balance(), 20);
    Cell* hidden = line->cells[1];
    play->Tap(hidden->GetNode());
    EXPECT_FALSE(GameState::enablePickBox);
    EXPECT_TRUE(hidden->IsShown());
    EXPECT_EQ(Balance(), 0) << "paid once, when the box opened";
}

// Arming a pick checks the balance but takes nothing, so the coins can be gone by the time a box
// is tapped. The balance has to be checked again at that tap.
TEST_F(PlayThrough, APickWhoseCoinsWereSpentElsewhereOpensNothing) {
    Open(2);
    SetBalance(25);
    Tap("PickBox");
    ASSERT_TRUE(GameState::enablePickBox);
    Tap("Hint");  // 10 of the 25 go on a hint: 15 is short of the pick
    ASSERT_EQ(Balance(), 15);
    Cell* hidden = Region().lines[0]->cells[2];
    ASSERT_FALSE(hidden->IsShown());
    play->Tap(hidden->GetNode());
    EXPECT_FALSE(hidden->IsShown()) << "no box for free";
    EXPECT_EQ(Balance(), 15) << "and no debt";
    // A pick that can no longer be paid is put away, unlike a tap on a shown box, which leaves it
    // armed.
    EXPECT_FALSE(GameState::enablePickBox);
}

// The armed flag is static state that is not tied to one screen, so a change of screen has to
// clear it or the next board would start with a pick armed.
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
    // Four different words leave the count one short of the five that light the button, so the
    // repeat that follows would show up at once if it counted.
    for (const char* word : {"harum", "ruah", "mur", "mar"})
        Swipe(word);
    Swipe("mur");  // a repeat counts once
    Advance(1);
    EXPECT_EQ(Prefs::ExtraProgress(), 4);
    EXPECT_FALSE(Find("LightOpen")->IsActiveSelf());
    Swipe("ham");
    // A find counts when its letters land. For the three letters of "ham" that is 0.55 s, so they
    // are in flight at 0.5 s and counted at 0.6 s.
    Advance(0.5);
    EXPECT_GT(ExtraWord::instance->FlyingLetters(), 0) << "the letters are still on their way";
    Advance(0.1);  // 3 x 0.05 + 0.4 s after the find
    EXPECT_EQ(ExtraWord::instance->FlyingLetters(), 0);
    EXPECT_EQ(Prefs::ExtraProgress(), 5);
    EXPECT_TRUE(Find("LightOpen")->IsActiveSelf());
    EXPECT_EQ(Prefs::GetExtraWords(1).size(), 5u);

    Tap("ExtraWord");
    Settle();
    auto* dialog = dynamic_cast<ExtraWordPelkDialog*>(CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->progressText->text, "5/5");
    Tap("Claim");
    // The claim uses up the progress at once, while the coins follow over the next frames.
    EXPECT_EQ(Prefs::ExtraProgress(), 0);
    EXPECT_EQ(dialog->progressText->text, "0/5");
    EXPECT_FALSE(dialog->claimButton->IsActiveSelf());
    int last = Balance();
    std::vector<int> seen;
    // The frame limit ends the loop if coins stop arriving, and the checks after it then fail
    // instead of the test hanging.
    for (int i = 0; i < 120 && Balance() < 10; ++i) {
        // One frame at a time, because a longer step could let several coins land between two
        // looks at the balance.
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

// Coins that have not landed are remembered as owed, and the next opening pays them. The total
// must come to exactly 10: nothing lost with the screen, nothing paid twice.
TEST_F(PlayThrough, AClaimCutShortStillPaysInFullOnce) {
    // Set before the level opens, so the claim is ready without finding five words first.
    Prefs::SetExtraProgress(5);
    Open(1);
    SetBalance(0);
    Tap("ExtraWord");
    Settle();
    Tap("Claim");
    Advance(0.35);  // a few coins are in the air
    EXPECT_LT(Balance(), 10);
    Open(1);  // the screen goes away mid-flight
    Advance(1);
    EXPECT_EQ(Balance(), 10);
    EXPECT_EQ(ExtraWord::PendingCoins(), 0);
}

// The extra-word key is plain, so a damaged or edited store may owe anything: the level screen pays
// at most what one claim pays, once.
TEST_F(PlayThrough, AnOwedClaimPaysNoMoreThanAClaimCan) {
    // The values are the largest int, one above the cap, the cap, one below it and a negative.
    // From a balance of 7 they end at 17, 17, 17, 10 and 7.
    for (int owed : {2147483647, 11, 10, 3, -5}) {
        SCOPED_TRACE(owed);
        SetBalance(7);
        // Written straight to the store, past the game's own code, and before opening, because
        // opening the level is what pays the debt.
        engine::PrefStore::Main().SetInt(ExtraWord::kPendingKey, owed);
        Open(1);
        Advance(0.1);
        EXPECT_EQ(Balance(), 7 + std::clamp(owed, 0, 10));
        EXPECT_EQ(ExtraWord::PendingCoins(), 0);
        // Nothing new is owed here, so a second payment would mean that the first one left the
        // stored amount in place.
        Open(1);
        EXPECT_EQ(Balance(), 7 + std::clamp(owed, 0, 10)) << "paid once";
    }
}

// Stored counts are outside input too: at the largest int a count stays there (no signed overflow,
// which the sanitizer build stops at).
TEST_F(PlayThrough, CountsStoredAtTheLargestIntStayThere) {
    constexpr int kMax = 2147483647;
    engine::PrefStore& store = engine::PrefStore::Main();
    for (const char* key :
         {"numof_enter_scene_WordWheelLevel", "numhint_used_1", "extra_progress", "total_extra_added"})
        store.SetInt(key, kMax);
    Open(1);
    store.SetInt("numhint_used_1", kMax);  // this play's count: a fresh board starts it again
    SetBalance(100);
    Swipe("harum");  // an extra word
    Advance(1);
    Tap("Hint");
    // Goes through the stored entries so that every scene-entry count is covered by its prefix;
    // rfind with position 0 tests only the start of the key. std::get throws if a count was stored
    // as another type.
    for (const auto& entry : store.Entries()) {
        if (entry.key.rfind("numof_enter_scene_", 0) == 0 || entry.key == "numhint_used_1" ||
            entry.key == "extra_progress" || entry.key == "total_extra_added") {
            EXPECT_EQ(std::get<int>(entry.value), kMax) << entry.key;
        }
    }
    EXPECT_EQ(Balance(), 100 - ConfigController::Config().hintCost) << "the hint itself still works";
}

TEST_F(PlayThrough, QuitMidLevelAndReopenShowsTheSameBoxes) {
    // Level 1 has to be the newest unlocked one, because progress on an older level is not saved.
    Prefs::SetUnlockedLevel(1);
    Open(1);
    SetBalance(100);
    Swipe("rumah");
    Tap("Hint");
    // Holds both a found line and a box opened by a hint, so the comparison covers both ways of
    // opening boxes.
    std::vector<std::string> before = ShownStrings();
    Open(1);
    EXPECT_EQ(ShownStrings(), before);
    EXPECT_TRUE(LineOf("rumah")->IsShown());
}

// There is one saved progress and it belongs to the newest level. Winning that level empties it,
// so a win on level 1 must not touch what was saved for level 2.
TEST_F(PlayThrough, ReplayingAnOlderLevelLeavesSavedProgressAlone) {
    Prefs::SetUnlockedLevel(2);
    Open(2);
    Swipe("buku");
    std::vector<std::string> saved = Prefs::LevelProgress();
    // Without a saved state the comparisons below could pass on two empty lists.
    ASSERT_FALSE(saved.empty());
    Open(1);
    EXPECT_FALSE(Prefs::IsLastLevel());
    SwipeEveryAnswer();
    Advance(1.3);
    ASSERT_TRUE(WinShowing());
    EXPECT_EQ(Prefs::UnlockedLevel(), 2);
    EXPECT_EQ(Prefs::LevelProgress(), saved);
    Tap("Next");
    Advance(0.5);
    EXPECT_EQ(Prefs::CurrentLevel(), 2);
    EXPECT_EQ(ShownStrings(), saved);
}

TEST_F(PlayThrough, BackKeyPausesAndClosesThePauseAgain) {
    Open(2);
    play->Back();
    ASSERT_TRUE(Showing(DialogType::Pause));
    Settle();
    play->Back();  // closes the pause, opens nothing
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    play->Back();  // during its hide: ignored, and no new pause either
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    // Once the hide has ended the dialog's node is gone from the scene, and only then does the
    // back key open a new pause.
    Advance(0.3);
    EXPECT_EQ(Find("PauseDialog"), nullptr);
    play->Back();
    EXPECT_TRUE(Showing(DialogType::Pause));
}

TEST_F(PlayThrough, PauseContinueAndHowToFromThePause) {
    Open(2);
    Tap("Pause");
    ASSERT_TRUE(Showing(DialogType::Pause));
    Settle();
    Tap("HowToButton");
    EXPECT_TRUE(Showing(DialogType::HowtoPlay)) << "the how-to replaces the pause";
    Advance(0.3);
    EXPECT_EQ(Find("PauseDialog"), nullptr);
    // The how-to replaced the pause and was not stacked on it, so closing it leads back to the
    // board and not to the pause.
    play->Back();
    Advance(0.3);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    Tap("Pause");
    Settle();
    Tap("ContinueButton");
    Advance(0.3);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    Swipe("buku");
    EXPECT_TRUE(LineOf("buku")->IsShown()) << "play goes on after the pause";
}

TEST_F(PlayThrough, DialogsReplacedAndClosedWithTheBackKey) {
    Prefs::SetUnlockedLevel(2);
    Open(2);
    Tap("ExtraWord");
    Settle();
    ASSERT_TRUE(Showing(DialogType::ExtraWord));
    // The win replaces it.
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        line->ShowAnswer();
    // The board ignores swipes while a dialog is up, so the answers are shown directly and the
    // check for a finished level is asked for by hand.
    Region().CheckGameComplete();
    Advance(1.3);
    ASSERT_TRUE(WinShowing());
    EXPECT_EQ(Find("ExtraWordDialog"), nullptr);
    // A replaced dialog leaves the list altogether; a stacked one would still be counted here.
    EXPECT_EQ(Dialogs().dialogs.size(), 1u);
    play->Back();
    play->Back();  // during the hide: ignored, and no pause either
    Advance(0.5);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_EQ(Find("WinDialog"), nullptr);
    EXPECT_EQ(Prefs::UnlockedLevel(), 3) << "unlocked once, when the dialog opened";
}

TEST_F(PlayThrough, StackedDialogComesBackWhenTheTopOneCloses) {
    Open(2);
    Dialogs().ShowDialog(DialogType::ExtraWord, DialogShow::REPLACE_CURRENT);
    Settle();
    // Stacking keeps this dialog alive and only deactivates it, so the pointer stays good and the
    // very same object must come back.
    PelkDialog* below = CurrentDialog();
    Dialogs().ShowDialog(DialogType::Pause, DialogShow::STACK);
    Settle();
    EXPECT_FALSE(below->GetNode()->IsActiveSelf());
    play->Back();
    Settle();
    EXPECT_EQ(CurrentDialog(), below);
    EXPECT_TRUE(below->GetNode()->IsActiveSelf());
    play->Back();
    Advance(0.4);
    EXPECT_EQ(CurrentDialog(), nullptr);
    EXPECT_TRUE(Dialogs().dialogs.empty());
}

TEST_F(PlayThrough, AMissingOrBrokenLevelShowsAMessageAndDoesNotCrash) {
    for (int level : {5, 6}) {
        // Starts capturing before the level opens, and anew for each level, so the message from
        // the first failure cannot satisfy the check for the second.
        engine::LogCapture log;
        Open(level);
        // Either outcome is accepted: no controller at all, or one that reports the failed load.
        EXPECT_TRUE(MainController::instance == nullptr || MainController::instance->LoadFailed());
        EXPECT_EQ(ToastText(), MainController::kLoadFailedMessage);
        EXPECT_TRUE(log.Contains("could not be opened"));
        // Runs a few updates with no level loaded, where a use of missing level data would crash.
        Frames(5);
    }
}

TEST_F(PlayThrough, ALevelThatCannotOpenLeadsToOneThatCanWithoutALevelMap) {
    // Level 7 can be opened and is the newest unlocked one, which makes it the level to fall back
    // to.
    Prefs::SetUnlockedLevel(7);
    for (int level : {5, 6}) {  // missing, broken
        SCOPED_TRACE(level);
        Open(level);
        EXPECT_EQ(ToastText(), MainController::kLoadFailedMessage);
        Advance(1);
        ASSERT_NE(MainController::instance, nullptr);
        EXPECT_FALSE(MainController::instance->LoadFailed());
        EXPECT_EQ(MainController::instance->level, 7) << "the newest level";
        EXPECT_FALSE(Region().lines.empty()) << "never an empty board";
        // The stored current level moves along, so it no longer names the one that failed.
        EXPECT_EQ(Prefs::CurrentLevel(), 7);
    }
}

TEST_F(PlayThrough, ALevelThatCannotOpenLeadsToTheLevelMapWhenThereIsOne) {
    // An empty scene is enough: whether something is registered under this index decides between
    // the level map and the newest level.
    engine->scenes.Register(Scenes::kLevelSelection, "LevelSelection", [](engine::Node* root) {
        SceneKit::Begin(root);
        SceneKit::End(root);
    });
    Open(5);
    Advance(1);
    EXPECT_EQ(engine->scenes.GetActiveSceneIndex(), Scenes::kLevelSelection);
}

}  // namespace
