// At the largest text size every screen and dialog keeps each text in its box, clear of the other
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
#include "shell/TextFit.h"

namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{540, 960}, {360, 640}, {1200, 600}, {1920, 1080}};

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

// The largest text size, set as the player sets it.
void LargestText() {
    Settings::SetTextSize(Settings::kTextSizes[std::size(Settings::kTextSizes) - 1]);
    Settings::Apply();
}
void PlainText() {
    Settings::SetTextSize(100);
    Settings::Apply();
}

std::vector<std::string> FaultsOf(engine::Engine& engine) {
    engine::DrawList list;
    engine.BuildDrawList(list);
    return textfit::Faults(list);
}

#define EXPECT_TEXTS_FIT(what, screen)                                                              \
    do {                                                                                            \
        const std::vector<std::string> faults = FaultsOf(*engine);                                  \
        EXPECT_TRUE(faults.empty()) << (what) << " at " << (screen).width << "x" << (screen).height \
                                    << textfit::Joined(faults);                                     \
    } while (0)

class DailyTextFit : public DailyFixture {
  protected:
    void SetUp() override {
        DailyFixture::SetUp();
        fonts = std::make_unique<GameFonts>();
        LargestText();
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
        engine->SetScreenSize(screen.width, screen.height);
        Load(Scenes::kHome);
        Advance(1);
        EXPECT_TEXTS_FIT("home", screen);
        for (DialogType type : {DialogType::Settings, DialogType::QuitGame}) {
            Dialogs().ShowDialog(type, DialogShow::REPLACE_CURRENT);
            Advance(1);
            EXPECT_TEXTS_FIT("dialog " + std::to_string(static_cast<int>(type)), screen);
            Dialogs().CloseCurrentDialog();
            Advance(1);
        }
    }
}

TEST_F(DailyTextFit, DailyScreens) {
    for (const Screen& screen : kScreens) {
        engine->SetScreenSize(screen.width, screen.height);
        for (int scene : {Scenes::kDailyChallenge, Scenes::kPrizeWheel, Scenes::kAchievements}) {
            Load(scene);
            Advance(1);
            EXPECT_TEXTS_FIT("scene " + std::to_string(scene), screen);
        }
    }
}

}  // namespace
