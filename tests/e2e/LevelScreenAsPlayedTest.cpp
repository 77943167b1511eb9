// The level screen as a player meets it, through the real input path: a window resized mid-level,
// the prices the texts quote, the back key on stacked and final dialogs, a short balance, and where
// messages appear.
#include <gtest/gtest.h>

#include "daily/AchievementReporter.h"
#include "data/CPlayerPrefs.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/services/Browser.h"
#include "services/AdmobController.h"
#include "services/CUtilsAds.h"
#include "services/GdprHandler.h"
#include "services/ScriptedAdNetwork.h"
#include "services/ServicesConfig.h"
#include "shell/BannerRoom.h"
#include "shell/CUtilsShell.h"
#include "shell/OkPelkDialog.h"
#include "shell/RewardedVideoButton.h"
#include "shell/RewardedVideoPelkDialog.h"
#include "shell/ShortOfCoins.h"
#include "wordwheel/LevelFixture.h"
#include "wordwheel/WinPelkDialog.h"

namespace {

// Adds to LevelFixture the steps these tests share: letting dialogs settle, reading the front
// message box, resizing the window and winning by swipes. Input goes through taps, swipes and the
// back key, and the checks read what is on screen or in the stored values.
class AsPlayed : public LevelFixture {
  protected:
    void Settle() { Advance(0.3); }
    bool Showing(DialogType type) const { return Dialogs().IsDialogShowing(type); }
    // The title of the message box in front ("" when the front dialog is not one).
    std::string OkTitle() const {
        // dynamic_cast of a null pointer gives null, so having no dialog at all also ends in "".
        auto* ok = dynamic_cast<OkPelkDialog*>(CurrentDialog());
        return ok ? CExtension::GetText(ok->title) : "";
    }
    // The two frames let the layout follow the new size before a test measures nodes or swipes
    // over them.
    void Resize(float width, float height) {
        engine->SetScreenSize(width, height);
        Frames(2);
    }
    // Loops over a copy of the list, so the loop stays valid whatever an accepted word does to the
    // region. The wait afterwards runs past the win delay, plus 0.3 s for the dialog to come in.
    void WinByHand() {
        for (LineWord* line : std::vector<LineWord*>(Region().lines))
            Swipe(line->answer);
        Advance(MainController::kWinDelay + 0.3);
    }
};

// --- the wheel follows the window ---

TEST_F(AsPlayed, ABannerAdPushesTheWheelAndItsButtonsUpAndTheBoardFitsAboveThem) {
    Open(2);
    // Height of a node's lower edge above the bottom of the canvas. World positions count from the
    // centre, so half the canvas height is added: on a 1920 canvas a node centred at -700, 200
    // high at scale 1, gives -700 - 100 + 960 = 160.
    auto bottomEdge = [&](engine::Node* node) {
        const float centre = node->GetWorldPosition().y * engine::kCanvasUnitsPerWorldUnit;
        return centre - node->size.y / 2 * node->GetLossyScale().y + engine->CanvasHeight() / 2;
    };
    engine::Node* shuffle = Find("Shuffle");
    const float before = bottomEdge(shuffle);
    // Without this the test would prove nothing: a button already clear of the banner would have
    // no need to move.
    ASSERT_LT(before, BannerRoom::kBannerHeight) << "a banner would cover the shuffle button";
    auto* ads = engine::Node::Create("Ads")->AddComponent<AdmobController>();
    // Sets the flag directly, so no ad network or loaded banner is needed for the layout to react.
    ads->isBannerShown = true;
    Frames(2);
    // The shift equals the banner's height, half a unit allowed for rounding: the foot moves as a
    // whole and does not just clear the banner.
    EXPECT_NEAR(bottomEdge(shuffle), before + BannerRoom::kBannerHeight, 0.5f);
    EXPECT_GE(bottomEdge(Find("Hint")->Find("Price")) + 0.5f, BannerRoom::kBannerHeight);
    engine::Node* panel = Region().parentTr;
    EXPECT_GE(bottomEdge(panel), bottomEdge(Find("Preview")) - 0.5f) << "the board stays above the preview";
    Swipe("buku");
    EXPECT_TRUE(LineOf("buku")->IsShown()) << "the wheel takes swipes where it is drawn";
}

TEST_F(AsPlayed, OnAShortScreenTheFootShrinksSoTheBoardKeepsRoomToBeRead) {
    // Measured from the canvas centre with y upwards, unlike bottomEdge in the test above, so the
    // bottom of the screen is at -CanvasHeight() / 2.
    auto bottomOf = [](const engine::Node* node) {
        return engine::InputScript::CanvasPointOf(node).y - node->size.y * node->GetLossyScale().y / 2;
    };
    auto topOf = [](const engine::Node* node) {
        return engine::InputScript::CanvasPointOf(node).y + node->size.y * node->GetLossyScale().y / 2;
    };
    engine->SetScreenSize(1080, 1350);  // 4:5, or a wide window's column
    Open(2);
    engine::Node* panel = Region().parentTr;
    const float shortHeight = panel->size.y * panel->GetLossyScale().y;
    EXPECT_GT(shortHeight, engine->CanvasHeight() / 3) << "the board is not squeezed under a full-size wheel";
    EXPECT_LT(Find("Wheel")->GetLossyScale().x, 1.f);
    // The short window is checked first and the tall one last, so the second round also shows that
    // a shrunken foot grows back after a resize.
    for (engine::Vec2 window : {engine::Vec2{1080, 1350}, engine::Vec2{1080, 1920}}) {
        Resize(window.x, window.y);
        engine::Node* preview = TextPreview::instance->backgroundRT;
        EXPECT_GE(bottomOf(panel), topOf(preview) - 0.5f) << window.y << ": the board clears the preview";
        EXPECT_GE(bottomOf(preview), topOf(Find("WheelImage")) - 0.5f)
            << window.y << ": the preview clears the wheel";
        EXPECT_GE(bottomOf(Find("Shuffle")), -engine->CanvasHeight() / 2) << window.y;
    }
    EXPECT_FLOAT_EQ(Find("Wheel")->GetLossyScale().x, 1.f) << "whole on a phone's screen";
    Swipe("buku");
    EXPECT_TRUE(LineOf("buku")->IsShown());
}

struct ResizeCase {
    const char* name;
    float openWidth, openHeight;  // the window when the level opens
    float width, height;          // and after the resize
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of the bytes of the struct.
void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.name;
}

class ResizeMidLevel : public AsPlayed, public ::testing::WithParamInterface<ResizeCase> {};

// Three layouts are tried in one level: the opening size, the new size, and the opening size
// again. The first swipe sets a baseline, so a later failure can be put down to the resize and not
// to the level.
TEST_P(ResizeMidLevel, ASwipeOverTheDrawnLettersStillSpellsTheAnswer) {
    const ResizeCase& c = GetParam();
    engine->SetScreenSize(c.openWidth, c.openHeight);
    Open(2);
    Swipe("ubu");
    ASSERT_TRUE(LineOf("ubu")->IsShown()) << "before the resize";
    Resize(c.width, c.height);
    Swipe("buku");
    EXPECT_TRUE(LineOf("buku")->IsShown()) << "the wheel reacts where its letters are drawn";
    // Back to the first size, and the trail starts on the first drawn letter too.
    Resize(c.openWidth, c.openHeight);
    // Asked for after the second resize, because canvas points taken earlier would belong to the
    // other layout.
    std::vector<engine::Vec2> at = SlotsFor("bu");
    // Pressing without moving picks a single letter, so the trail's first point can be compared
    // with that letter's slot while the finger is still down.
    play->PointerDown(at[0]);
    ASSERT_EQ(LineDrawer::instance->currentIndexes.size(), 1u);
    engine::Vec3 start = LineDrawer::instance->points.front();
    // Trail points are in world units and slots in canvas units, hence the conversion before
    // comparing.
    EXPECT_NEAR(start.x * engine::kCanvasUnitsPerWorldUnit, at[0].x, 0.5f);
    EXPECT_NEAR(start.y * engine::kCanvasUnitsPerWorldUnit, at[0].y, 0.5f);
    play->PointerUp(at[0]);
}

INSTANTIATE_TEST_SUITE_P(Window, ResizeMidLevel,
                         ::testing::Values(ResizeCase{"TallToWide", 1080, 1920, 1080, 1350},
                                           ResizeCase{"WideToVeryTall", 1080, 1350, 1080, 2400},
                                           ResizeCase{"HalfSizeTallToWide", 540, 960, 720, 900}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- prices come from the configuration ---

TEST_F(AsPlayed, TheHowToQuotesTheHintPriceTheButtonCharges) {
    // Several prices are tried because a text with a fixed number could match one of them by
    // chance, but not all three.
    for (int price : {10, 7, 35}) {
        GameConfig config = TestGameConfig();
        config.hintCost = price;
        // Installed before Open(), so the level starts with the price under test.
        ConfigController::Install(config);
        CPlayerPrefs::DeleteKey("numof_enter_scene_WordWheelLevel");  // a first visit each time
        Open(0);
        Advance(MainController::kHowToDelay + 0.1);
        ASSERT_TRUE(Showing(DialogType::HowtoPlay));
        engine::Node* quoted = Find("HintPrice");
        ASSERT_NE(quoted, nullptr);
        EXPECT_EQ(CExtension::GetText(quoted), std::to_string(price));
        // The same number is checked on the button, so the how-to and the button cannot drift
        // apart.
        EXPECT_EQ(MainController::instance->hintCostText->text, std::to_string(price));
    }
}

// --- the back key ---

TEST_F(AsPlayed, BackOnTheWinDialogGoesOnToTheNextLevelLikeLanjut) {
    // Makes level 2 the newest one, so that winning it has something to unlock: the unlocked level
    // goes from 2 to 3.
    Prefs::SetUnlockedLevel(2);
    Open(2);
    WinByHand();
    ASSERT_TRUE(WinShowing());
    play->Back();
    play->Back();  // a second press during the fade does not skip a level
    Advance(0.5);
    EXPECT_EQ(Prefs::CurrentLevel(), 3);
    ASSERT_NE(MainController::instance, nullptr);
    EXPECT_EQ(MainController::instance->level, 3);
    EXPECT_FALSE(MainController::instance->isGameComplete);
    EXPECT_EQ(Prefs::UnlockedLevel(), 3);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
}

TEST_F(AsPlayed, ASwipeCutShortByThePauseLeavesNoTrailOrWordBehind) {
    Open(2);
    std::vector<engine::Vec2> at = SlotsFor("buku");
    play->PointerDown(at[0]);
    // Drags over the remaining letters without lifting, so that the pause arrives in the middle of
    // a complete but unsent word.
    for (std::size_t i = 1; i < at.size(); ++i)
        play->PointerMove(at[i]);
    ASSERT_EQ(LineDrawer::instance->currentIndexes.size(), at.size());
    play->Back();  // still holding the last letter
    Settle();
    ASSERT_TRUE(Showing(DialogType::Pause));
    play->PointerUp(at.back());  // lifted under the dialog
    Settle();
    play->Back();
    Settle();
    ASSERT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_TRUE(LineDrawer::instance->currentIndexes.empty()) << "no letter stays picked";
    EXPECT_TRUE(LineDrawer::instance->lineRenderer->positions.empty()) << "no trail stays drawn";
    EXPECT_FALSE(TextPreview::instance->content->IsActiveSelf()) << "no half word waits above the wheel";
    EXPECT_FALSE(LineOf("buku")->IsShown()) << "and the word was not sent";
    // Plays the same word again, which would fail if leftovers of the interrupted swipe were still
    // in the way.
    Swipe("buku");
    EXPECT_TRUE(LineOf("buku")->IsShown()) << "the next swipe plays as usual";
}

TEST_F(AsPlayed, TheTopmostOfTwoVisibleDialogsTakesTheBackKey) {
    Open(2);
    Dialogs().ShowDialog(DialogType::ExtraWord, DialogShow::REPLACE_CURRENT);
    Settle();
    // Kept before the second dialog opens, since CurrentDialog() gives the newer one from then on.
    PelkDialog* below = CurrentDialog();
    Dialogs().ShowDialog(DialogType::Pause, DialogShow::OVER_CURRENT);
    Settle();
    PelkDialog* top = CurrentDialog();
    ASSERT_NE(top, below);
    ASSERT_TRUE(below->GetNode()->IsActiveSelf()) << "over the current one: both are on screen";

    play->Back();
    // Checked right after the press, before Settle(): the choice of which dialog closes is made at
    // once, and only its disappearance takes time.
    EXPECT_FALSE(top->IsShowing()) << "the one in front closes";
    EXPECT_TRUE(below->IsShowing()) << "the one beneath stays";
    Settle();
    EXPECT_EQ(Find("PauseDialog"), nullptr);
    EXPECT_EQ(CurrentDialog(), below);
    play->Back();
    Settle();
    EXPECT_EQ(Find("ExtraWordDialog"), nullptr);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_FALSE(Showing(DialogType::Pause)) << "one press, one dialog: no pause opens";
}

// --- short of coins ---

struct ShortCase {
    const char* name;
    const char* button;
    int balance;
    // Written out here instead of read from the configuration, so it must be changed together with
    // the prices in TestGameConfig().
    int price;  // of that button in the test configuration
};

void PrintTo(const ShortCase& c, std::ostream* out) {
    *out << c.name;
}

class ShortOfCoinsFor : public AsPlayed, public ::testing::WithParamInterface<ShortCase> {};

// Runs both sides of the price limit on one screen: a balance below the price must bring the
// message and change nothing, and a balance equal to the price must be accepted.
TEST_P(ShortOfCoinsFor, ADialogSaysSoAndNothingIsTakenOrOpened) {
    const ShortCase& c = GetParam();
    Open(2);
    SetBalance(c.balance);
    std::vector<std::string> before = ShownStrings();
    Tap(c.button);
    EXPECT_EQ(OkTitle(), ShortOfCoins::kTitle);
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(ShownStrings(), before);
    // Matters for the pick button: a refused tap must not leave the pick armed, or the next tap on
    // a box would count as a purchase.
    EXPECT_FALSE(GameState::enablePickBox);
    Settle();
    play->Back();
    Settle();
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    SetBalance(c.price);  // exactly enough now
    Tap(c.button);
    EXPECT_FALSE(Dialogs().IsDialogShowing());
}

// The cases one coin short (9 of 10, 19 of 20) pin the limit from below, and the exact price in
// the test body pins it from above.
INSTANTIATE_TEST_SUITE_P(Help, ShortOfCoinsFor,
                         ::testing::Values(ShortCase{"HintAtZero", "Hint", 0, 10},
                                           ShortCase{"HintOneShort", "Hint", 9, 10},
                                           ShortCase{"PickOneShort", "PickBox", 19, 20}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AsPlayed, AnArmedPickLeftUnaffordableByAHintSaysTheCoinsAreShort) {
    Open(2);
    // 25 covers the pick's 20 or the hint's 10, but not both. Arming takes nothing: the balance of
    // 15 after the hint is 25 - 10.
    SetBalance(25);
    Tap("PickBox");
    ASSERT_TRUE(GameState::enablePickBox);
    Tap("Hint");  // 15 left: short of the pick's 20
    ASSERT_EQ(Balance(), 15);
    Cell* hidden = Region().lines[0]->cells[2];
    // Makes sure the hint did not happen to open this very box, in which case tapping it would say
    // nothing about the pick.
    ASSERT_FALSE(hidden->IsShown());
    play->Tap(hidden->GetNode());
    EXPECT_EQ(OkTitle(), ShortOfCoins::kTitle);
    EXPECT_NE(CExtension::GetText(dynamic_cast<OkPelkDialog*>(CurrentDialog())->message).find("20"),
              std::string::npos)
        << "the message names the price";
    EXPECT_FALSE(hidden->IsShown());
    EXPECT_EQ(Balance(), 15);
}

TEST_F(AsPlayed, AFinishedBoardSellsNothingAndSaysNothing) {
    Prefs::SetUnlockedLevel(2);
    Open(2);
    // With no coins a tap on an unfinished board would bring the short-of-coins message, so the
    // absence of a dialog shows that the finished board comes first.
    SetBalance(0);
    for (LineWord* line : std::vector<LineWord*>(Region().lines))
        line->ShowAnswer();
    // ShowAnswer() is called directly and not through a swipe, so the completion check has to be
    // started by hand.
    Region().CheckGameComplete();
    for (const char* button : {"Hint", "PickBox"}) {
        Tap(button);
        EXPECT_FALSE(Dialogs().IsDialogShowing()) << button;
    }
}

// --- short of coins with a free-coins video ready ---

class VideoOnOffer : public AsPlayed {
  protected:
    // With this reward a balance of 4 becomes 24, enough for the hint's 10 but not a sum that any
    // single price in these tests would give.
    static constexpr int kVideoCoins = 20;

    // The base setup runs first, and the configuration installed here then replaces the one in
    // force. The consent flag and the clock are static, so both are reset for each test.
    void SetUp() override {
        AsPlayed::SetUp();
        GameConfig config = TestGameConfig();
        config.rewardedVideoAmount = kVideoCoins;
        config.rewardedVideoPeriod = 300;
        ConfigController::Install(config);
        engine::MainThreadDispatcher::Clear();
        engine::MainThreadDispatcher::SetMainThread();
        ServicesConfig services;
        services.rewardedA = services.rewardedC = "unit/video";
        ServicesConfig::Install(services);
        GdprHandler::isGdprConsentRetrieved = false;
        engine::AdNetwork::Set(&network);
        now = 1e6;
        CUtils::SetClockForTests([] { return now; });
    }
    // The network stays installed while the base tears the level down, and is unset before the
    // fixture's network member is destroyed.
    void TearDown() override {
        CUtils::SetClockForTests(nullptr);
        AsPlayed::TearDown();
        engine::AdNetwork::Set(nullptr);
        engine::MainThreadDispatcher::Clear();
    }
    // The level with the ads running for an adult who accepted them, a video loaded.
    void OpenWithVideo(int level) {
        // The order matters: the consent answers are stored before GdprHandler reads them, and
        // read before InitializeAds(). A frame follows each network event, so that the dispatcher
        // added here gets its turn before the video is expected to be available.
        Open(level);
        CPlayerPrefs::SetInt(GdprHandler::kAdsAcceptedKey, 1);
        CPlayerPrefs::SetInt(GdprHandler::kAnalyticsAcceptedKey, 1);
        CPlayerPrefs::SetInt(GdprHandler::kAgeIndexKey, 5);
        engine::Node* services = engine::Node::Create("Services");
        services->AddComponent<engine::MainThreadDispatcher>();
        auto* ads = services->AddComponent<AdmobController>();
        services->AddComponent<GdprHandler>()->ReadStoredAnswers();
        ads->InitializeAds();
        network.FinishInit();
        Frames(1);
        network.Loaded(engine::AdFormat::RewardedVideo);
        Frames(1);
        ASSERT_TRUE(ads->isRewardedAvailable());
    }
    std::string FrontMessage() const {
        auto* ok = dynamic_cast<OkPelkDialog*>(CurrentDialog());
        return ok ? CExtension::GetText(ok->message) : "";
    }
    bool VideoOffered() const {
        PelkDialog* front = CurrentDialog();
        return front && front->GetNode()->FindDescendant("VideoButton");
    }
    // Looks inside the front dialog alone, so a node of the same name elsewhere cannot be tapped
    // by mistake. A failed assertion leaves this helper but not the calling test, which goes on.
    void TapInFront(const std::string& name) {
        engine::Node* node = CurrentDialog() ? CurrentDialog()->GetNode()->FindDescendant(name) : nullptr;
        ASSERT_NE(node, nullptr) << name;
        play->Tap(node);
    }

    ScriptedAdNetwork network;
    // Static so that the clock function can read it without a capture. It moves when a test
    // changes it, not with Advance().
    static inline double now = 0;  // the device clock the video period runs on
};

TEST_F(VideoOnOffer, AWatchedVideoPaysForTheHintAndNothingIsTakenBefore) {
    OpenWithVideo(2);
    SetBalance(4);
    const std::vector<std::string> before = ShownStrings();
    Tap("Hint");
    Settle();
    ASSERT_EQ(OkTitle(), ShortOfCoins::kTitle);
    ASSERT_TRUE(VideoOffered());
    EXPECT_EQ(FrontMessage(), ShortOfCoins::OfferMessage(10, 4, kVideoCoins));
    TapInFront("VideoButton");
    EXPECT_EQ(network.Latest(engine::AdFormat::RewardedVideo)->shows, 1);
    // Showing the video is not yet a payment: the balance and the board stay as they were until
    // the reward has come and been claimed.
    EXPECT_EQ(Balance(), 4);
    EXPECT_EQ(ShownStrings(), before);

    // The reward arrives before the close, the order of a video watched to its end. The test of a
    // video left early sends the close alone.
    network.Reward(engine::AdFormat::RewardedVideo);
    network.Closed(engine::AdFormat::RewardedVideo);
    Frames(1);
    ASSERT_TRUE(Showing(DialogType::RewardedVideo)) << "the reward dialog takes the offer's place at once";
    EXPECT_FALSE(Showing(DialogType::Ok));
    Advance(0.3);
    TapInFront("ClaimButton");
    Settle();
    EXPECT_EQ(Balance(), 4 + kVideoCoins);
    EXPECT_EQ(AchievementReporter::GetCurrentAchievementProgress(AchievementType::FreeCoinRedeem), 1);

    Tap("Hint");
    // 4 + 20 - 10 leaves 14 coins. The hint needs a second tap, because claiming the reward does
    // not buy it by itself.
    EXPECT_EQ(Balance(), 4 + kVideoCoins - 10) << "the coins buy the hint";
    EXPECT_NE(ShownStrings(), before);

    // Within the period after a reward no second video is offered: the plain message, with when.
    now += 48;
    SetBalance(0);
    Tap("Hint");
    Settle();
    EXPECT_EQ(OkTitle(), ShortOfCoins::kTitle);
    EXPECT_FALSE(VideoOffered());
    // The period is 300 s and the clock moved on by 48 s since the reward, which leaves 252 s, or
    // 04:12.
    EXPECT_EQ(FrontMessage(), ShortOfCoins::Message(10, 0) + "\nVideo berikutnya dalam 04:12");
}

TEST_F(VideoOnOffer, AVideoLeftEarlyPaysNothingAndNantiClosesTheOffer) {
    OpenWithVideo(2);
    // One coin below the pick's price of 20, so the offer comes from the pick button this time.
    SetBalance(19);
    Tap("PickBox");
    Settle();
    ASSERT_TRUE(VideoOffered());
    TapInFront("VideoButton");
    network.Closed(engine::AdFormat::RewardedVideo);  // closed before the reward
    Advance(1);
    EXPECT_FALSE(Showing(DialogType::RewardedVideo));
    EXPECT_TRUE(VideoOffered()) << "the offer stays for the player to close";
    TapInFront("OkButton");
    Settle();
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_EQ(Balance(), 19);
    EXPECT_FALSE(GameState::enablePickBox);
}

// --- messages ---

TEST_F(AsPlayed, ThePickMessageIsIndonesianAndNoToastCoversTheWheelLetters) {
    for (engine::Vec2 window :
         {engine::Vec2{1080, 1920}, engine::Vec2{1080, 1350}, engine::Vec2{1080, 2400}}) {
        engine->SetScreenSize(window.x, window.y);
        Open(2);
        SetBalance(100);
        Tap("PickBox");
        Settle();
        ASSERT_EQ(ToastText(), "Ketuk kotak yang hurufnya ingin dibuka");
        engine::Node* back = Toast::instance->backgroundTransform;
        engine::Vec2 toast = engine::InputScript::CanvasPointOf(back);
        for (engine::Node* letter : Pan::instance->letterTexts) {
            engine::Vec2 at = engine::InputScript::CanvasPointOf(letter);
            // Half the letter's drawn width, used both ways as if the letter filled a square.
            float half = letter->size.x * letter->GetLossyScale().x / 2;
            // Two boxes are apart when a gap separates them on at least one axis, so one true
            // comparison of the four is enough. With the toast's lower edge at -50, a letter at
            // -400 with a half size of 60 ends at -340 and is clear.
            bool apart = at.y + half < toast.y - back->size.y / 2 ||
                         at.y - half > toast.y + back->size.y / 2 ||
                         at.x + half < toast.x - back->size.x / 2 || at.x - half > toast.x + back->size.x / 2;
            EXPECT_TRUE(apart) << "window " << window.x << "x" << window.y << ": the toast covers a letter";
        }
    }
}

TEST_F(AsPlayed, ThePickMessageGoesOnceThePickIsPutAwayOrUsed) {
    Open(2);
    SetBalance(100);
    // Less than the message's own time, so an empty toast after this wait means it was taken away
    // and did not simply run out.
    const double gone = Toast::kHideSeconds + 0.1;  // well inside the message's 3 s
    Tap("PickBox");
    ASSERT_EQ(ToastText(), WordRegion::kPickToast);
    Tap("PickBox");  // put away
    Advance(gone);
    EXPECT_EQ(ToastText(), "");

    Tap("PickBox");
    ASSERT_EQ(ToastText(), WordRegion::kPickToast);
    // The second way to end a pick: using it on a hidden box must remove the message just as
    // putting it away does.
    Cell* hidden = Region().lines[0]->cells[2];
    ASSERT_FALSE(hidden->IsShown());
    play->Tap(hidden->GetNode());
    ASSERT_TRUE(hidden->IsShown());
    Advance(gone);
    EXPECT_EQ(ToastText(), "");

    // A later message is not cut short by an earlier pick's timer.
    Toast::ShowMessage("Pesan lain", 3);
    Advance(2.5);  // past the 3 s the pick's message had, inside this one's
    EXPECT_EQ(ToastText(), "Pesan lain");
}

TEST_F(AsPlayed, ABrowserThatCannotOpenIsToldInAShortMessage) {
    struct Browser : engine::Browser {
        bool works = false;
        int asked = 0;
        bool Launch(const std::string&) override {
            ++asked;
            return works;
        }
    } browser;
    // The installed browser is a local object, so it has to be unset again before the test
    // returns.
    engine::Browser::Set(&browser);
    GameConfig config = TestGameConfig();
    config.androidPackageID = "id.sarumpa.test";
    config.storeLinkPrefix = "https://store.example/app?id=";
    ConfigController::Install(config);
    for (bool works : {false, true}) {
        browser.works = works;
        Open(2);
        // Opened directly, since the rate button is what matters here and no level has to be won
        // for it.
        Dialogs().ShowDialog(DialogType::Win, DialogShow::REPLACE_CURRENT);
        Settle();
        Tap("Rate");
        EXPECT_EQ(ToastText(), works ? "" : CUtils::kBrowserFailedMessage);
        EXPECT_TRUE(WinShowing());
    }
    // One launch in each round: a failed attempt is reported and not repeated.
    EXPECT_EQ(browser.asked, 2);
    engine::Browser::Set(nullptr);
}

// A won level left with its dialog up draws nothing new once the dialog and its stars have come in.
TEST_F(AsPlayed, TheWinDialogHoldsStillOnceItHasComeIn) {
    Open(2);
    WinByHand();
    ASSERT_TRUE(WinShowing());
    // Gives the dialog and its stars time to finish arriving, as movement during that time is
    // expected and would fail the check below.
    Advance(3);
    EXPECT_TRUE(HoldsStill(5)) << "then nothing on the screen moves";
}

}  // namespace
