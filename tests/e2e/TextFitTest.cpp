// At the larger text sizes every screen and dialog keeps each text in its box, clear of the other
// texts and icons, on a tall phone, a small one, a wide window and a large one; measured with the
// game's own fonts, as the window draws them.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "crossword/ClassicFixture.h"
#include "crossword/MapFixture.h"
#include "daily/DailyFixture.h"
#include "desktop/FontLibrary.h"
#include "desktop/TextCache.h"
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

class DailyTextFit : public DailyFixture {
  protected:
    void SetUp() override {
        DailyFixture::SetUp();
        fonts = std::make_unique<GameFonts>();
    }
    void TearDown() override {
        PlainText();
        fonts.reset();
        DailyFixture::TearDown();
    }
    std::unique_ptr<GameFonts> fonts;
};

TEST_F(DailyTextFit, HomeAndItsDialogs) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        Load(Scenes::kHome);
        Advance(1);
        ExpectFits(FaultsOf(*engine, screen), "home", screen);
        for (DialogType type : {DialogType::Settings, DialogType::QuitGame}) {
            ExpectFits(DialogFaults(*engine, type, screen), Named(type), screen);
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
        ExpectFits(FaultsOf(*engine, screen), "level 1", screen);
        for (DialogType type : {DialogType::HowtoPlay, DialogType::Pause, DialogType::Settings,
                                DialogType::ExtraWord, DialogType::Win, DialogType::RewardedVideo,
                                DialogType::RateGame, DialogType::Ok, DialogType::YesNo}) {
            ExpectFits(DialogFaults(*engine, type, screen), Named(type), screen);
        }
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

class MapTextFit : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        fonts = std::make_unique<GameFonts>();
    }
    void TearDown() override {
        PlainText();
        fonts.reset();
        MapFixture::TearDown();
    }
    std::unique_ptr<GameFonts> fonts;
};

TEST_F(MapTextFit, TheMapInBothModes) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        OpenMap();
        Advance(1);
        ExpectFits(FaultsOf(*engine, screen), "map", screen);
    }
}

class TtsTextFit : public ClassicFixture {
  protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        fonts = std::make_unique<GameFonts>();
    }
    void TearDown() override {
        PlainText();
        fonts.reset();
        ClassicFixture::TearDown();
    }
    std::unique_ptr<GameFonts> fonts;
};

TEST_F(TtsTextFit, TtsScreenAndItsDialogs) {
    for (const Screen& screen : kScreens) {
        Use(*engine, screen);
        Open(1);
        Advance(1);
        ExpectFits(FaultsOf(*engine, screen), "TTS level 1", screen);
        for (DialogType type : {DialogType::ClassicHowTo, DialogType::ClassicClues, DialogType::ClassicWin}) {
            ExpectFits(DialogFaults(*engine, type, screen), Named(type), screen);
        }
    }
}

}  // namespace
