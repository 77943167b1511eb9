/*
 * Checks how the dialog controller keeps its stack: which dialog is current, what happens to the
 * one beneath, when the opened and closed events fire and when the backdrop is on. The tests show
 * dialogs in the different DialogShow modes and compare `dialogs`, `current` and each dialog's own
 * showing state. Closing takes effect in the stack at once, while the dialog object lives on until
 * its hide animation ends, so many checks are made both before and after time is advanced. Weak
 * references tell a hidden dialog from a destroyed one.
 */
#include "ShellFixture.h"
#include "platform/Log.h"
#include "platform/scene/Image.h"
#include "shell/DialogTemplates.h"
#include "shell/OkPelkDialog.h"
#include "shell/PausePelkDialog.h"

namespace {

struct Counts {
    int opened = 0, closed = 0;
};

// The handlers count into the caller's object, so the live numbers are in the argument; the return
// value is a copy from the moment of the call. Events raised before the call are not counted,
// which is why tests first set up their dialogs and then watch.
Counts Watch(DialogController& controller, Counts& counts) {
    controller.onDialogsOpened.Add([&counts] { ++counts.opened; });
    controller.onDialogsClosed.Add([&counts] { ++counts.closed; });
    return counts;
}

}  // namespace

TEST_F(ShellTest, DontShowIfOthersShowingDiscardsTheNewDialog) {
    PelkDialog* first = Show(DialogType::Ok);
    Counts counts;
    Watch(Controller(), counts);
    // GetDialog creates the dialog without showing it, so it exists before the controller decides
    // on it. When it is refused, the controller also disposes of it, and the weak reference is
    // empty one frame later.
    PelkDialog* second = Controller().GetDialog(DialogType::YesNo);
    engine::Weak<PelkDialog> secondRef(second);
    Controller().ShowDialog(second, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine.RunFrame(kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(counts.opened, 0);
    EXPECT_EQ(Controller().dialogs.size(), 1u);
    EXPECT_EQ(Controller().current.Get(), first);
}

TEST_F(ShellTest, ReplaceCurrentWithOneDialogHidesTheOldAndEndsWithTheBackdropOn) {
    PelkDialog* old = Show(DialogType::Ok);
    Settle();
    Counts counts;
    Watch(Controller(), counts);
    engine::Weak<PelkDialog> oldRef(old);
    PelkDialog* fresh = Show(DialogType::YesNo);
    EXPECT_EQ(counts.closed, 1);  // the stack was empty for a moment
    EXPECT_EQ(counts.opened, 1);
    EXPECT_EQ(Controller().dialogs.size(), 1u);
    EXPECT_EQ(Controller().current.Get(), fresh);
    EXPECT_TRUE(Overlay()->IsEnabled());
    engine.RunFrame(kFrame);
    // Stops the test if the old dialog is already gone, because the next line reads through the
    // plain pointer.
    ASSERT_TRUE(oldRef);  // still playing its hide
    EXPECT_EQ(old->anim->GetCurrentStateName(), "Hide");
    // A little longer than the hide animation, after which the dialog must have been destroyed.
    engine.Advance(DialogTemplates::kHideSeconds + 0.05);
    EXPECT_FALSE(oldRef);
}

TEST_F(ShellTest, ReplaceCurrentWithTwoDialogsBringsBackTheOneBeneath) {
    PelkDialog* a = Show(DialogType::Ok);
    Settle();
    PelkDialog* b = Show(DialogType::YesNo, DialogShow::STACK);
    Settle();
    EXPECT_FALSE(a->GetNode()->IsActiveSelf());
    // Replacing affects only the top entry. The stack goes from a, b to a, as b closes and a is
    // shown again, and then to a, c. So a ends up active and showing although c is the current
    // one, unlike with STACK, which hides the dialog beneath.
    PelkDialog* c = Show(DialogType::RewardedVideo);
    ASSERT_EQ(Controller().dialogs.size(), 2u);
    EXPECT_EQ(Controller().dialogs[0].Get(), a);
    EXPECT_EQ(Controller().dialogs[1].Get(), c);
    EXPECT_EQ(Controller().current.Get(), c);
    EXPECT_TRUE(a->GetNode()->IsActiveSelf());
    EXPECT_TRUE(a->IsShowing());
    EXPECT_FALSE(b->IsShowing());
}

TEST_F(ShellTest, StackHidesTheCurrentAndClosingTheNewOneShowsItAgain) {
    PelkDialog* a = Show(DialogType::Ok);
    Settle();
    PelkDialog* b = Show(DialogType::YesNo, DialogShow::STACK);
    // Checked before any frame has run: the dialog beneath is switched off at once, without
    // playing a hide.
    EXPECT_FALSE(a->IsShowing());
    EXPECT_FALSE(a->GetNode()->IsActiveSelf());
    Settle();
    b->Close();
    EXPECT_EQ(Controller().current.Get(), a);
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(a->GetNode()->IsActiveSelf());
    EXPECT_EQ(a->anim->GetCurrentStateName(), "Show");  // its show animation plays again
    EXPECT_EQ(Controller().dialogs.size(), 1u);
}

TEST_F(ShellTest, ClosingTheLastDialogRaisesClosedOnceAndTurnsTheBackdropOff) {
    PelkDialog* dialog = Show(DialogType::Ok);
    EXPECT_TRUE(Overlay()->IsEnabled());
    Settle();
    Counts counts;
    Watch(Controller(), counts);
    dialog->Close();
    // A second Close during the hide must do nothing, otherwise the closed event would be counted
    // twice.
    dialog->Close();
    engine.Advance(0.5);
    EXPECT_EQ(counts.closed, 1);
    EXPECT_FALSE(Overlay()->IsEnabled());
    EXPECT_TRUE(Controller().dialogs.empty());
}

TEST_F(ShellTest, IsDialogShowingOfATypeIsFalseDuringItsHide) {
    PelkDialog* dialog = Show(DialogType::Pause);
    Settle();
    EXPECT_TRUE(Controller().IsDialogShowing(DialogType::Pause));
    EXPECT_FALSE(Controller().IsDialogShowing(DialogType::Ok));
    engine::Weak<PelkDialog> ref(dialog);
    Controller().CloseDialog(DialogType::Pause);
    engine.RunFrame(kFrame);
    // The object is still there, so the false answers below come from its hide having begun and
    // not from its destruction.
    ASSERT_TRUE(ref);
    EXPECT_FALSE(Controller().IsDialogShowing(DialogType::Pause));
    EXPECT_FALSE(Controller().IsDialogShowing());
}

TEST_F(ShellTest, TheBackdropIsOffAfterASceneLoad) {
    Show(DialogType::Ok);
    EXPECT_TRUE(Overlay()->IsEnabled());
    engine.scenes.LoadScene(Scenes::kClassicLevel);
    engine.RunFrame(kFrame);
    EXPECT_FALSE(Overlay()->IsEnabled());
    // And a template that had it on is switched off by the load as well.
    engine.scenes.Register(Scenes::kClassicLevel, "Lit", [](engine::Node* root) {
        SceneKit::End(root);
        root->Find("DialogOverlay")->GetComponent<engine::Image>()->SetEnabled(true);
    });
    engine.scenes.LoadScene(Scenes::kClassicLevel);
    // No frame is run after the load, so the load itself has to switch the backdrop off.
    EXPECT_FALSE(Overlay()->IsEnabled());
}

TEST_F(ShellTest, AMissingTemplateOrDialogRootIsLoggedAndShowsNothing) {
    {
        engine::LogCapture log;
        // Two ways in are tried, fetching and showing by type. Each logs its own missing template,
        // and neither leaves an entry in the stack.
        EXPECT_EQ(Controller().GetDialog(DialogType::DailyWin), nullptr);
        Controller().ShowDialog(DialogType::PromoteQuit, DialogShow::REPLACE_CURRENT);
        EXPECT_TRUE(log.Contains("no template for dialog type 17"));
        EXPECT_TRUE(log.Contains("no template for dialog type 0"));
    }
    EXPECT_FALSE(Controller().IsDialogShowing());
    EXPECT_TRUE(Controller().dialogs.empty());

    // Clearing the tag is enough to make the root impossible to find, since it is looked up by
    // tag; the node itself stays in the scene.
    engine.GetSceneRoot()->Find("DialogRoot")->tag = "";
    engine::LogCapture log;
    Controller().ShowDialog(DialogType::Ok, DialogShow::REPLACE_CURRENT);
    EXPECT_TRUE(log.Contains("no object tagged DialogRoot"));
    EXPECT_FALSE(Controller().IsDialogShowing());
    engine.RunFrame(kFrame);
    EXPECT_FALSE(Overlay()->IsEnabled());
}

TEST_F(ShellTest, BackKeyClosesOnlyTheTopDialogAndASecondPressDuringTheHideIsIgnored) {
    PelkDialog* a = Show(DialogType::Ok);
    Settle();
    PelkDialog* b = Show(DialogType::YesNo, DialogShow::STACK);
    Settle();
    Counts counts;
    Watch(Controller(), counts);
    play.Back();
    EXPECT_FALSE(b->IsShowing());
    EXPECT_EQ(Controller().current.Get(), a);
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(Controller().BackKeyUsed());
    play.Back();  // a is in its show animation: it closes at once, with no second close of b
    // Closing b raised no closed event because a was still in the stack. The single count comes
    // from a, which left the stack empty.
    EXPECT_EQ(counts.closed, 1);
    EXPECT_FALSE(Controller().IsDialogShowing());
}

TEST_F(ShellTest, ADialogShownOutsideItsIdleStateIsVisibleButNotShowing) {
    PelkDialog* dialog = Controller().GetDialog(DialogType::Ok);
    // Puts the animator in its hide state before the dialog is shown. The controller still
    // activates the node, but the dialog does not count as showing and its opened event is not
    // raised.
    dialog->anim->Play("Hide");
    int opened = 0;
    dialog->onDialogOpened.Add([&opened](PelkDialog*) { ++opened; });
    Controller().ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
    EXPECT_TRUE(dialog->GetNode()->IsActiveSelf());
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(opened, 0);
}

TEST_F(ShellTest, TheBackdropSwallowsTapsMeantForTheScreen) {
    // This tap shows that the button can be reached without a dialog, so a count that stays at 1
    // later is the backdrop's doing.
    play.Tap(screenButton);
    EXPECT_EQ(screenTaps, 1);
    Show(DialogType::Ok);
    Settle();
    play.Tap(engine::Vec2{0, -800});  // on the dim, below the panel
    play.Tap(screenButton);
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(ShellTest, OkDialogTakesItsTextsAndRunsItsListenerOnce) {
    int oks = 0;
    Controller().ShowOkDialog(
        "Hore", "Selamat!", [&oks] { ++oks; }, DialogShow::REPLACE_CURRENT);
    auto* dialog = dynamic_cast<OkPelkDialog*>(Controller().current.Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CExtension::GetText(dialog->title), "Hore");
    EXPECT_EQ(CExtension::GetText(dialog->message), "Selamat!");
    Settle();
    engine::Node* ok = Find(dialog->GetNode(), "OkButton");
    play.Tap(ok);
    // The second tap lands while the dialog is hiding, and the listener must not run again.
    play.Tap(ok);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(Controller().IsDialogShowing());
}

TEST_F(ShellTest, YesNoWithoutCallbacksOnlyCloses) {
    // Both callbacks are null, so the Yes button has nothing to call and must still close the
    // dialog.
    Controller().ShowYesNoDialog("Laporkan Level", "Yakin?", nullptr, nullptr, DialogShow::REPLACE_CURRENT);
    PelkDialog* dialog = Controller().current.Get();
    Settle();
    play.Tap(Find(dialog->GetNode(), "YesButton"));
    EXPECT_FALSE(Controller().IsDialogShowing());
}
