// At the larger text sizes every screen and dialog keeps each text in its box, clear of the other
// texts and icons, on a tall phone, a small one, a wide window and a large one; measured with the
// game's own fonts, as the window draws them.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "crossword/ClassicFixture.h"
#include "crossword/MapFixture.h"
#include "daily/DailyChallengeSelection.h"
#include "daily/DailyFixture.h"
#include "desktop/FontLibrary.h"
#include "desktop/TextCache.h"
#include "platform/scene/Dropdown.h"
#include "shell/OkPelkDialog.h"
#include "shell/Settings.h"
#include "shell/ShortOfCoins.h"
#include "shell/TextFit.h"

namespace {

// A window and a text size to look at.
struct Screen {
    int width, height;
    int textSize;
};
constexpr Screen kScreens[] = {{540, 960, 150}, {360, 640, 150}, {1200, 600, 150}, {1920, 1080, 150},
                               {540, 960, 125}, {360, 640, 125}, {1200, 600, 125}, {1920, 1080, 125},
                               {540, 960, 100}, {1200, 600, 100}};

// The window and the text size, set as the player sets it.
void Use(engine::Engine& engine, const Screen& screen) {
    engine.SetScreenSize(screen.width, screen.height);
    Settings::SetTextSize(screen.textSize);
    Settings::Apply();
}

// The game's fonts for layout and for the check, read while the assets are the shipped ones.
class GameFonts {
  public:
    GameFonts() {
        if (!TTF_WasInit())
            TTF_Init();
        engine::Assets::SetRoot("");
        for (bool bold : {false, true}) {
            engine::TextStyle style;
            style.bold = bold;
            _metrics.Measure("Ag", style);
        }
        engine::TextMetrics::Set(&_metrics);
    }
    ~GameFonts() { engine::TextMetrics::Set(nullptr); }

  private:
    desktop::FontLibrary _fonts;
    desktop::SdlTextMetrics _metrics{_fonts};
};

void PlainText() {
    Settings::SetTextSize(100);
    Settings::Apply();
}

std::vector<std::string> FaultsOf(engine::Engine& engine, const Screen& screen) {
    engine::DrawList list;
    engine.BuildDrawList(list);
    return textfit::Faults(list, static_cast<float>(screen.width) / engine.CanvasWidth());
}

std::string Named(DialogType type) {
    return "dialog " + std::to_string(static_cast<int>(type));
}

void ExpectFits(const std::vector<std::string>& faults, const std::string& what, const Screen& screen) {
    EXPECT_TRUE(faults.empty()) << what << " at " << screen.width << "x" << screen.height << ", text "
                                << screen.textSize << " %" << textfit::Joined(faults);
}

// Shows a dialog of `type` over the screen, looks at it, and closes it again.
std::vector<std::string> DialogFaults(engine::Engine& engine, DialogType type, const Screen& screen) {
    DialogController& dialogs = *DialogController::instance;
    PelkDialog* dialog = dialogs.GetDialog(type);
    if (!dialog)
        return {"no " + Named(type)};
    dialogs.ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
    engine.Advance(1);
    // The how-to's finger passes over its letters: that is what it shows.
    if (engine::Node* finger = dialog->GetNode()->FindDescendant("Finger"))
        finger->SetActive(false);
    std::vector<std::string> faults = FaultsOf(engine, screen);
    dialogs.CloseCurrentDialog();
    engine.Advance(1);
    return faults;
}

// The screen as it stands, then each of `dialogs` over it.
void ExpectScreenAndDialogsFit(engine::Engine& engine, const std::string& what,
                               std::initializer_list<DialogType> dialogs, const Screen& screen) {
    ExpectFits(FaultsOf(engine, screen), what, screen);
    for (DialogType type : dialogs)
        ExpectFits(DialogFaults(engine, type, screen), Named(type), screen);
}

// A screen fixture with the game's fonts installed over it.
template <class Fixture>
class WithGameFonts : public Fixture {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        fonts = std::make_unique<GameFonts>();
    }
    void TearDown() override {
        PlainText();
        fonts.reset();
        Fixture::TearDown();
    }
    std::unique_ptr<GameFonts> fonts;
};
using DailyTextFit = WithGameFonts<DailyFixture>;
using MapTextFit = WithGameFonts<MapFixture>;
using TtsTextFit = WithGameFonts<ClassicFixture>;

TEST_F(DailyTextFit, HomeAndItsDialogs) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        Load(Scenes::kHome);
        Advance(1);
        ExpectScreenAndDialogsFit(*engine, "home", {DialogType::Settings, DialogType::QuitGame}, screen);
    }
}

// The daily cards' statuses after the day's challenge was entered, then won, and the prize taken: the
// longest say what to do next.
TEST_F(DailyTextFit, HomeAfterTheDaysChallengeAndPrize) {
    const char* stamps[] = {DailyChallengeSelection::KEY_PLAYED_DAILY_DATESTAMP,
                            DailyChallengeSelection::KEY_CLAIMED_DAILY_REWARD,
                            DailyChallengeSelection::KEY_PLAYED_DAILY_SUCCESS_DATESTAMP};
    for (const char* stamp : stamps) {
        DailyChallengeSelection::StampToday(stamp);
        for (const Screen& screen : kScreens) {
            Use(*engine, screen);
            Load(Scenes::kHome);
            Advance(1);
            ExpectFits(FaultsOf(*engine, screen), std::string("home, stamped ") + stamp, screen);
        }
    }
}

TEST_F(DailyTextFit, DailyScreens) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        for (int scene : {Scenes::kDailyChallenge, Scenes::kPrizeWheel, Scenes::kAchievements}) {
            Load(scene);
            Advance(1);
            ExpectFits(FaultsOf(*engine, screen), "scene " + std::to_string(scene), screen);
        }
    }
}

TEST_F(DailyTextFit, LevelScreenAndItsDialogs) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        Open(1);
        Advance(1);
        ExpectScreenAndDialogsFit(*engine, "level 1",
                                  {DialogType::HowtoPlay, DialogType::Pause, DialogType::Settings,
                                   DialogType::ExtraWord, DialogType::Win, DialogType::RewardedVideo,
                                   DialogType::RateGame, DialogType::Ok, DialogType::YesNo},
                                  screen);
    }
}

// What the help buttons say: the box pick's hint and, short of coins, the longest message the
// coins box gives (the shortfall, where coins come from and when the next video comes).
TEST_F(DailyTextFit, HelpMessagesOnTheLevelScreen) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        Open(1);
        Advance(1);
        SetBalance(100);
        Tap("PickBox");
        Advance(0.3);
        ASSERT_NE(ToastText(), "");
        ExpectFits(FaultsOf(*engine, screen), "the box pick's hint", screen);
        Advance(5);
        Dialogs().ShowOkDialog(ShortOfCoins::kTitle,
                               ShortOfCoins::Message(10, 0) + "\n" + ShortOfCoins::NextVideoIn(190), nullptr,
                               DialogShow::REPLACE_CURRENT);
        Advance(1);
        ExpectFits(FaultsOf(*engine, screen), "short of coins", screen);
        Dialogs().CloseCurrentDialog();
        Advance(1);
    }
}

// The longest message of the coins box: at a larger text size its letters are no smaller than at
// 100 % (they grow as far as the room above the button lets them), and it stays in that room.
TEST_F(DailyTextFit, ALongMessageTakesNoSmallerLettersAtALargerTextSize) {
    const std::string message = ShortOfCoins::Message(10, 0) + "\n" + ShortOfCoins::NextVideoIn(190);
    for (const Screen& screen : kScreens) {
        Use(*engine, Screen{screen.width, screen.height, 100});
        Open(1);
        const auto drawn = [&] {
            Dialogs().ShowOkDialog(ShortOfCoins::kTitle, message, nullptr, DialogShow::REPLACE_CURRENT);
            Advance(1);
            auto* ok = dynamic_cast<OkPelkDialog*>(CurrentDialog());
            EXPECT_NE(ok, nullptr);
            if (!ok)
                return 0.f;
            auto* text = ok->message->GetComponent<engine::Text>();
            EXPECT_LE(text->GetWrappedHeight(), ok->messageRoom) << "clear of the button";
            const float size = text->DrawnStyle().size;
            Dialogs().CloseCurrentDialog();
            Advance(1);
            return size;
        };
        const float plain = drawn();
        Settings::SetTextSize(screen.textSize);
        Settings::Apply();
        EXPECT_GE(drawn(), plain) << screen.width << "x" << screen.height << ", text " << screen.textSize
                                  << " %";
    }
}

TEST_F(DailyTextFit, DailyChallengeDialogs) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        Load(Scenes::kDailyChallenge);
        Advance(1);
        for (DialogType type : {DialogType::DailyHowTo, DialogType::DailyPause, DialogType::DailyFailed}) {
            ExpectFits(DialogFaults(*engine, type, screen), Named(type), screen);
        }
    }
}

TEST_F(MapTextFit, TheMapInBothModes) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        OpenMap();
        Advance(1);
        ExpectFits(FaultsOf(*engine, screen), "map of the word wheel", screen);
        Map().LevelSelectDropdown->SetValue(1);
        Settle();
        ASSERT_EQ(Map().LevelSelectDropdown->captionText->text, "Mode TTS");
        ExpectFits(FaultsOf(*engine, screen), "map of the TTS", screen);
    }
}

TEST_F(TtsTextFit, TtsScreenAndItsDialogs) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        Open(1);
        Advance(1);
        ExpectScreenAndDialogsFit(
            *engine, "TTS level 1",
            {DialogType::ClassicHowTo, DialogType::ClassicClues, DialogType::ClassicWin}, screen);
    }
}

}  // namespace
