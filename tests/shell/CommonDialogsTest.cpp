/*
 * Opens the game's ready-made dialogs and checks what they do outside themselves: coins credited,
 * the rating flag, log lines, the active scene and the quit request. Most tests show a dialog,
 * call Settle so that it is ready for input, tap a child found by node name, and advance the clock
 * past the hide before looking again. Preferences, the coin balance, the analytics flag and the
 * game mode are static state, so tests set them explicitly or compare with a value read
 * beforehand.
 */
#include "ShellFixture.h"
#include "board/GameState.h"
#include "data/CurrencyController.h"
#include "platform/Log.h"
#include "services/AdmobController.h"
#include "shell/BannerRoom.h"
#include "shell/CUtilsShell.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/ShowRateDialog.h"
#include "shell/TabPelkDialog.h"
#include "shell/Toast.h"

namespace {

// Fetching the dialog and showing it are separate steps here because the amount has to be set in
// between. REPLACE_CURRENT keeps it from piling up on a dialog that is already open.
RewardedVideoPelkDialog* ShowReward(DialogController& controller, int amount) {
    auto* dialog = dynamic_cast<RewardedVideoPelkDialog*>(controller.GetDialog(DialogType::RewardedVideo));
    dialog->SetAmount(amount);
    controller.ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
    return dialog;
}

}  // namespace

TEST_F(ShellTest, RewardDialogShowsItsAmountInTheMessage) {
    RewardedVideoPelkDialog* dialog = ShowReward(Controller(), 25);
    EXPECT_EQ(CExtension::GetText(dialog->amountText), "x25");
    EXPECT_EQ(CExtension::GetText(dialog->messageText), "Kamu mendapatkan 25 koin!");
}

TEST_F(ShellTest, RewardDialogCreditsOnceWhateverClosesIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the fixture and
        // the dialog are handed to them as arguments.
        void (*close)(ShellTest&, RewardedVideoPelkDialog*);
    };
    // The four ways overlap two closing actions, by tap, back key or direct call. Whichever comes
    // first pays the coins, and the second one must find them already paid.
    const Case cases[] = {
        {"claim tapped twice",
         [](ShellTest& t, RewardedVideoPelkDialog* d) {
             engine::Node* claim = d->GetNode()->FindDescendant("ClaimButton");
             t.play.Tap(claim);
             t.play.Tap(claim);
         }},
        {"claim then back during the hide",
         [](ShellTest& t, RewardedVideoPelkDialog* d) {
             d->Claim();
             t.play.Back();
         }},
        {"back twice", [](ShellTest& t, RewardedVideoPelkDialog*) { t.play.Back(), t.play.Back(); }},
        {"claim and close in one go", [](ShellTest&, RewardedVideoPelkDialog* d) { d->Claim(), d->Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, since the credits add up: a start of 100 becomes 140 after the
        // first case and 260 after all four.
        int before = CurrencyController::GetBalance();
        RewardedVideoPelkDialog* dialog = ShowReward(Controller(), 40);
        Settle();
        c.close(*this, dialog);
        // Half a second lets the hide finish, so the next case starts with no dialog left over.
        engine.Advance(0.5);
        EXPECT_EQ(CurrencyController::GetBalance(), before + 40);
        EXPECT_FALSE(Controller().IsDialogShowing());
    }
}

TEST_F(ShellTest, RewardDialogStillOpenWhenItsSceneGoesCreditsItsCoins) {
    int before = CurrencyController::GetBalance();
    ShowReward(Controller(), 15);
    // The load comes without a Settle, so the dialog goes away with its scene, never claimed or
    // closed by the player. The coins must be in the balance when LoadScene returns.
    engine.scenes.LoadScene(Scenes::kClassicLevel);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 15);
}

TEST_F(ShellTest, RewardDialogHiddenUnderAStackedDialogWhenItsSceneGoesCreditsItsCoins) {
    int before = CurrencyController::GetBalance();
    ShowReward(Controller(), 15);
    Settle();
    // Stacking deactivates the dialog underneath, so the reward is inactive when the scene goes.
    // Paying out must not depend on the dialog being visible or on top.
    Controller().ShowDialog(DialogType::Pause, DialogShow::STACK);
    Settle();
    engine.scenes.LoadScene(Scenes::kClassicLevel);
    EXPECT_EQ(CurrencyController::GetBalance(), before + 15);
}

TEST_F(ShellTest, RatePromptAppearsAfterTenLevelsUntilThePlayerAgrees) {
    struct Case {
        int wordWheel, classic;
        bool rated, shown;
    };
    // One mode reaching 10 is enough and the two are not added together: 9 and 9 show nothing,
    // while 9 and 10 do. A game already rated is left alone whatever the levels, as with 30 and
    // 30.
    const Case cases[] = {
        {9, 9, false, false}, {10, 0, false, true}, {9, 10, false, true}, {30, 30, true, false}};
    auto* prompt = engine.GetSceneRoot()->AddComponent<ShowRateDialog>();
    engine.RunFrame(kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wordWheel << "/" << c.classic << " rated " << c.rated);
        Prefs::SetUnlockedLevel(c.wordWheel);
        ClassicPrefs::SetUnlockedLevel(c.classic);
        CPlayerPrefs::SetBool("rate_game", c.rated);
        prompt->Show();
        // The prompt comes with a delay. It must not be there after 0.25 seconds and must be there
        // by 0.35, so a change to that delay has to stay between the two.
        engine.Advance(0.25);
        EXPECT_FALSE(Controller().IsDialogShowing(DialogType::RateGame));
        engine.Advance(0.1);
        EXPECT_EQ(Controller().IsDialogShowing(DialogType::RateGame), c.shown);
        // In the first and last case no dialog is open, so this call also relies on closing
        // nothing being allowed.
        Controller().CloseCurrentDialog();
        engine.Advance(0.5);
    }
}

TEST_F(ShellTest, RatePromptNoAsksAgainYesNeverAgain) {
    Prefs::SetUnlockedLevel(9);
    ClassicPrefs::SetUnlockedLevel(10);
    auto* prompt = engine.GetSceneRoot()->AddComponent<ShowRateDialog>();
    engine.RunFrame(kFrame);
    prompt->Show();
    engine.Advance(0.35);
    Settle();
    play.Tap(Controller().current->GetNode()->FindDescendant("NoButton"));
    // Answering No leaves the flag unset, which is why the second Show below asks again. Only Yes
    // sets it, and the third Show then brings up nothing.
    EXPECT_FALSE(CUtils::IsGameRated());
    engine.Advance(0.5);
    prompt->Show();
    engine.Advance(0.35);
    ASSERT_TRUE(Controller().IsDialogShowing(DialogType::RateGame));
    Settle();
    play.Tap(Controller().current->GetNode()->FindDescendant("YesButton"));
    EXPECT_TRUE(CUtils::IsGameRated());
    engine.Advance(0.5);
    prompt->Show();
    engine.Advance(0.35);
    EXPECT_FALSE(Controller().IsDialogShowing());
}

TEST_F(ShellTest, PauseMenuToAMissingSceneSaysSoAndKeepsTheScreen) {
    PelkDialog* pause = Show(DialogType::Pause);
    Settle();
    // Capturing starts after the dialog has opened, so the log holds only what the tap causes.
    engine::LogCapture log;
    play.Tap(pause->GetNode()->FindDescendant("MenuButton"));
    engine.Advance(1);
    EXPECT_TRUE(log.Contains("scene 1 is not in the game yet"));
    EXPECT_EQ(engine.scenes.GetActiveSceneIndex(), Scenes::kWordWheelLevel);
    EXPECT_TRUE(Toast::instance->isShowing);
    EXPECT_EQ(CExtension::GetText(Toast::instance->messageTransform), "Segera hadir");
    // The pause dialog closes even though the scene change fails. The tap on the screen button
    // then proves that the backdrop no longer catches input.
    EXPECT_FALSE(Controller().IsDialogShowing());
    // Nothing is left dark or blocking.
    play.Tap(screenButton);
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(ShellTest, PauseHowToBeforeAnyLevelOnlyRecordsTheEvent) {
    // Events are logged only once this flag is set, so the test sets it by hand.
    AnalyticsHelper::isInitialized = true;
    PelkDialog* pause = Show(DialogType::Pause);
    Settle();
    engine::LogCapture log;
    std::size_t sounds = audio.Effects().size();
    play.Tap(pause->GetNode()->FindDescendant("HowToButton"));
    EXPECT_TRUE(log.Contains("Analytics event PauseHowToClicked"));
    // Exactly one more effect: the tap makes a single sound, and no other dialog opens in place of
    // the pause menu.
    EXPECT_EQ(audio.Effects().size(), sounds + 1);
    EXPECT_TRUE(Controller().IsDialogShowing(DialogType::Pause));
}

TEST_F(ShellTest, HowToPlayPagesFollowTheTabs) {
    auto* dialog = dynamic_cast<TabPelkDialog*>(Show(DialogType::HowtoPlay));
    ASSERT_NE(dialog, nullptr);
    Settle();
    ASSERT_EQ(dialog->tabContents.size(), 3u);
    // Turns the pages into a string with one digit each, so "010" means that only the second page
    // is active. This catches two pages left on together as well as the wrong one.
    auto visible = [dialog] {
        std::string pages;
        for (engine::Node* page : dialog->tabContents)
            pages += page->IsActiveSelf() ? '1' : '0';
        return pages;
    };
    EXPECT_EQ(visible(), "100");
    engine::Node* next = dialog->GetNode()->FindDescendant("NextButton");
    play.Tap(next);
    EXPECT_EQ(visible(), "010");
    // Jumps straight to the last page by its tab. The next button has to follow that jump too: its
    // label changes to "Main!" and its tap now closes the dialog instead of turning a page.
    play.Tap(dialog->tabButtons[2]);
    EXPECT_EQ(visible(), "001");
    EXPECT_EQ(UiKit::ButtonLabel(next)->text, "Main!");
    play.Tap(next);
    EXPECT_FALSE(Controller().IsDialogShowing());
}

TEST_F(ShellTest, QuitDialogYesQuitsTheGame) {
    PelkDialog* quit = Show(DialogType::QuitGame);
    Settle();
    EXPECT_FALSE(engine.IsQuitRequested());
    play.Tap(quit->GetNode()->FindDescendant("YesButton"));
    EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(ShellTest, AnalyticsIsSilentUntilInitialised) {
    {
        // The inner scope ends this capture before the second one begins, so the two halves are
        // judged on separate logs.
        engine::LogCapture log;
        AnalyticsHelper::TrackEvent("PlayGameStart", "3");
        CurrencyController::CreditBalance(5);
        EXPECT_FALSE(log.Contains("Analytics"));
    }
    AnalyticsHelper::isInitialized = true;
    // Balance changes reach the log through this hook, whereas TrackEvent needs only the flag
    // above.
    AnalyticsHelper::HookBalance();
    engine::LogCapture log;
    AnalyticsHelper::TrackEvent("PlayGameStart", "3");
    CurrencyController::CreditBalance(5);
    EXPECT_TRUE(log.Contains("Analytics event PlayGameStart param1=3 param2="));
    EXPECT_TRUE(log.Contains("koin=" + std::to_string(CurrencyController::GetBalance())));
}

TEST_F(ShellTest, PauseHowToInTheWordWheelModeReplacesThePauseWithTheHowToPlayPanel) {
    // Mode 1 makes the same button open the panel, where the earlier test stays on the pause menu.
    // The mode is static and outlives the test, so it is set back to 0 at the end.
    GameState::CurrentGameMode = 1;
    PelkDialog* pause = Show(DialogType::Pause);
    Settle();
    play.Tap(pause->GetNode()->FindDescendant("HowToButton"));
    EXPECT_TRUE(Controller().IsDialogShowing(DialogType::HowtoPlay));
    // A single entry shows that the panel took the pause menu's place and was not stacked on it.
    EXPECT_EQ(Controller().dialogs.size(), 1u);
    GameState::CurrentGameMode = 0;
}

// On a short, wide window a banner ad takes the bottom strip: a tall dialog shrinks into the room
// above it and rises clear of it, and comes back to the middle when the banner goes.
TEST_F(ShellTest, ADialogStandsClearOfTheBannerOnAShortWideWindow) {
    engine.SetScreenSize(1200, 600);
    auto* ads = engine::Node::Create("Ads")->AddComponent<AdmobController>();
    ads->isBannerShown = true;
    PelkDialog* dialog = Show(DialogType::Settings);
    Settle();
    engine::Node* fit = Find(dialog->GetNode(), "Fit");
    ASSERT_NE(fit, nullptr);
    // Works out the lower and upper edge in canvas units. The height is multiplied by the overall
    // scale because shrinking may leave size.y as it was: a centre at 50, height 400 and scale 0.5
    // give a half of 100 and edges at -50 and 150.
    const auto edges = [&] {
        const float centre = engine::InputScript::CanvasPointOf(fit).y;
        const float half = fit->size.y * fit->GetLossyScale().y / 2;
        return std::pair{centre - half, centre + half};
    };
    // The canvas has its origin in the middle, so the bottom is minus half the height and the top
    // is the same number without the sign.
    const float bottom = -engine.CanvasHeight() / 2;
    EXPECT_GE(edges().first, bottom + BannerRoom::kBannerHeight) << "its foot above the banner";
    EXPECT_LE(edges().second, -bottom) << "its top on the screen";
    ads->isBannerShown = false;
    engine.RunFrame(kFrame);
    // The edges add up to zero when the dialog is centred, for example -200 and 200, whatever its
    // height.
    EXPECT_NEAR(edges().first + edges().second, 0, 0.5f) << "in the middle again";
}
