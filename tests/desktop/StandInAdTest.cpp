// The stand-in ad card as the phone's ad window: while it shows, the back key, taps and swipes are its
// alone; the press that closes it closes nothing beneath.
#include "desktop/StandInAd.h"

#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Text.h"
#include "shell/OnCanvas.h"
#include "shell/Settings.h"
#include "shell/ShellFixture.h"
#include "shell/UiKit.h"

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
    void ShowCard(bool rewarded = false) {
        desktop::StandInAd::Card card;
        card.rewarded = rewarded;
        card.videoSeconds = rewarded ? 15 : 0;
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

// A keyboard player closes the card with Enter too, once it may close: the close button wears the
// focus ring, and the press reaches nothing beneath (the pause dialog's default button).
TEST_F(StandInAdTest, OnceClosableEnterClosesTheCardAndNothingBeneath) {
    PelkDialog* pause = Show(DialogType::Pause);
    Settle();
    ShowCard();
    engine.Advance(2.1);
    engine::Node* close = Card()->FindDescendant("CloseAdButton");
    ASSERT_TRUE(close && close->IsActiveSelf());
    EXPECT_TRUE(close->GetComponent<UiKit::PressScale>()->focused);
    play.Key(engine::kKeyEnter);
    engine.RunFrame(kFrame);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(pause->IsShowing());
}

// A video card on any window, and one whose window turns wide while it shows: its badge, status and
// close button stay on the screen, and the close button takes the player's tap.
TEST_F(StandInAdTest, TheVideoCardFitsTheWindowAndItsCloseButtonIsTappable) {
    struct Window {
        int width, height;
        bool turnedWhileShown;
    };
    for (Window window : {Window{540, 960, false}, Window{1200, 600, false}, Window{1920, 1080, false},
                          Window{768, 1024, false}, Window{1200, 600, true}}) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) +
                     (window.turnedWhileShown ? " turned while shown" : ""));
        closed = 0;
        engine.SetScreenSize(window.turnedWhileShown ? 540 : window.width,
                             window.turnedWhileShown ? 960 : window.height);
        engine.RunFrame(kFrame);
        ShowCard(true);
        if (window.turnedWhileShown) {
            engine.SetScreenSize(window.width, window.height);
            engine.RunFrame(kFrame);
        }
        engine::Node* card = Card();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(OnCanvas(engine, card->FindDescendant("Badge")));
        // The status is three lines while the card cannot close yet, two after.
        const auto textsOnCanvas = [&] {
            engine::Node* content = card->FindDescendant("AdContent");
            ASSERT_NE(content, nullptr);
            for (int i = 0; i < content->GetChildCount(); ++i) {
                engine::Node* part = content->GetChild(i);
                auto* text = part->GetComponent<engine::Text>();
                if (text && !text->GetText().empty()) {
                    EXPECT_TRUE(OnCanvas(engine, part, text->GetWrappedHeight())) << text->GetText();
                }
            }
        };
        textsOnCanvas();
        engine.Advance(2.1);
        textsOnCanvas();
        engine::Node* close = card->FindDescendant("CloseAdButton");
        ASSERT_TRUE(close && close->IsActiveSelf());
        EXPECT_TRUE(OnCanvas(engine, close));
        play.Tap(close);
        engine.RunFrame(kFrame);
        EXPECT_EQ(Card(), nullptr);
        EXPECT_EQ(closed, 1);
    }
}

// The words on the card's and the banner's red pill stay on the pill with the larger text sizes.
TEST_F(StandInAdTest, TheSampleBadgesHoldTheirWordsAtEveryTextSize) {
    for (int textSize : {100, 125, 150}) {
        SCOPED_TRACE(textSize);
        Settings::SetTextSize(textSize);
        ShowCard();
        ASSERT_TRUE(desktop::StandInAd::ShowBanner("9000/2"));
        engine.RunFrame(kFrame);
        for (const char* holder : {desktop::StandInAd::kCardName, desktop::StandInAd::kBannerName}) {
            engine::Node* root = engine.GetPersistentRoot()->Find(holder);
            ASSERT_NE(root, nullptr) << holder;
            engine::Node* badge = root->FindDescendant("Badge");
            ASSERT_NE(badge, nullptr) << holder;
            const engine::Text* words = nullptr;
            for (int i = 0; i < badge->GetParent()->GetChildCount(); ++i) {
                auto* text = badge->GetParent()->GetChild(i)->GetComponent<engine::Text>();
                if (text && text->GetText() == "IKLAN CONTOH")
                    words = text;
            }
            ASSERT_NE(words, nullptr) << holder;
            EXPECT_LE(words->GetPreferredWidth(), badge->size.x - 20) << holder;
        }
        desktop::StandInAd::RemoveBanner();
        engine.Advance(2.1);
        play.Back();
        engine.RunFrame(kFrame);
    }
    engine::PrefStore::Main().DeleteKey(Settings::kTextSizeKey);
    Settings::Apply();
}

}  // namespace
