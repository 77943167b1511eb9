// The stand-in ad card as the phone's ad window: while it shows, the back key, taps and swipes are its
// alone; the press that closes it closes nothing beneath.
#include "desktop/StandInAd.h"

#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "shell/ShellFixture.h"

namespace {

// Counts every frame in which the game's own reads saw the pointer or a key.
class InputWatcher : public engine::Behaviour {
  public:
    int seen = 0;
    void Update() override {
        const engine::Input& input = engine::Input::Get();
        if (input.GetPointerDown() || input.GetPointer() || input.GetPointerUp() ||
            !input.GetPointerPath().empty() || input.GetBackDown() || !input.GetKeysDown().empty())
            ++seen;
    }
};

class StandInAdTest : public ShellTest {
  public:
    void ShowCard() {
        desktop::StandInAd::Card card;
        card.closeAfterSeconds = 2;
        card.unitId = "9000/1";
        card.onClosed = [this](bool) { ++closed; };
        desktop::StandInAd::ShowCard(std::move(card));
        engine.RunFrame(kFrame);
    }
    engine::Node* Card() { return engine.GetPersistentRoot()->Find(desktop::StandInAd::kCardName); }
    int closed = 0;
};

TEST_F(StandInAdTest, WhileTheCardShowsTheBackKeyAndThePointerAreItsAlone) {
    PelkDialog* pause = Show(DialogType::Pause);
    Settle();
    ShowCard();
    auto* watcher = engine::Node::Create("Watcher")->AddComponent<InputWatcher>();

    play.Back();  // not closable yet: the press goes nowhere
    play.Swipe({{-200, -300}, {0, -300}, {200, -300}}, 0.2);
    play.Tap(screenButton);
    for (int key : {int('a'), engine::kKeyEnter, engine::kKeyTab}) {
        engine.input.FeedKeyDown(key);
        engine.RunFrame(kFrame);
    }
    EXPECT_NE(Card(), nullptr);
    EXPECT_TRUE(pause->IsShowing());
    EXPECT_EQ(watcher->seen, 0);
    EXPECT_EQ(screenTaps, 0);

    engine.Advance(2.1);
    play.Back();  // closes the card, and only the card
    engine.RunFrame(kFrame);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(pause->IsShowing()) << "the press that closed the card closed the dialog beneath";
    EXPECT_EQ(watcher->seen, 0);

    play.Back();  // the game's again
    Settle();
    EXPECT_FALSE(Controller().IsDialogShowing());
    EXPECT_GT(watcher->seen, 0);
}

TEST_F(StandInAdTest, TheCardsCloseButtonTakesTheTapThatNothingBeneathGets) {
    ShowCard();
    engine.Advance(2.1);
    engine::Node* close = Card()->FindDescendant("CloseAdButton");
    ASSERT_TRUE(close && close->IsActiveSelf());
    play.Tap(close);
    engine.RunFrame(kFrame);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(closed, 1);
    play.Tap(screenButton);
    EXPECT_EQ(screenTaps, 1) << "the screen takes taps again";
}

}  // namespace
