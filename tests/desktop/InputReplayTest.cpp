// A session recorded as it is played and played back reaches the same picture, pixel for pixel.
#include "desktop/InputReplay.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/DesktopApp.h"
#include "desktop/OffscreenTarget.h"
#include "desktop/Renderer.h"
#include "desktop/TestScenes.h"
#include "platform/Random.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;

// Draws frame sources on a small offscreen target and keeps the recording in a temporary file.
// Recording and replay share one target, renderer and draw list, so a difference between pictures
// comes from the sources.
class InputReplayTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    }
    void TearDown() override { fs::remove(_file); }

    // Runs `source` for one frame of `dt` on a canvas of `height` and draws it.
    void Frame(FrameSource& source, float dt, float height = 1920) {
        _list.canvasWidth = 1080;
        _list.canvasHeight = height;
        source.Frame(dt, _list);
        _renderer.Draw(_list);
    }
    std::vector<SDL_Color> Picture() const {
        std::vector<SDL_Color> pixels;
        // Rows first, then columns; both pictures are read in this order, so equal indices mean
        // the same pixel.
        for (int y = 0; y < _target.Height(); ++y)
            for (int x = 0; x < _target.Width(); ++x)
                pixels.push_back(_target.Pixel(x, y));
        return pixels;
    }
    static bool Same(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a)
                return false;
        return true;
    }
    std::string Text() const {
        std::ifstream in(_file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The process id keeps parallel test runs from writing to the same file.
    fs::path _file = fs::temp_directory_path() / ("sarumpa-input-" + std::to_string(::getpid()) + ".txt");
    // Must stay above the renderer, which is built from it: members are initialised in the order
    // they are declared.
    OffscreenTarget _target{270, 480};
    Renderer _renderer{_target.Renderer()};
    engine::DrawList _list;
};

TEST_F(InputReplayTest, AReplayedSessionReachesTheSamePicturePixelForPixel) {
    // Played: a swipe with uneven frame times, the back key and a pause in between.
    std::vector<std::vector<SDL_Color>> played;
    {
        // The recorder is opened with the same seed the shared generator gets. Seeding has to come
        // before MakeScene, so that anything random in building the scene repeats in the replay.
        auto recorder = std::make_unique<engine::InputRecorder>();
        ASSERT_TRUE(recorder->Open(_file.string(), 77).ok());
        engine::Random::Shared().Seed(77);  // as the front end does before it builds the scene
        RecordingSource source(MakeScene(kShapesScene, nullptr), std::move(recorder));
        Frame(source, 1 / 60.f);
        source.OnPointer({PointerEvent::Type::Down, {-300, -100}});
        Frame(source, 0.021f);
        for (int i = 1; i <= 12; ++i) {
            // The twelfth move ends at (300, 64.4), the point where the pointer is later released.
            source.OnPointer({PointerEvent::Type::Move, {-300.f + 50 * i, -100.f + 13.7f * i}});
            if (i == 6)
                source.OnBackKey();
            // Every third frame is longer, and from the ninth move on the canvas is 1350 high, so
            // both the frame time and the canvas size must come back from the recording.
            Frame(source, i % 3 == 0 ? 0.0333f : 1 / 60.f, i > 8 ? 1350 : 1920);
            played.push_back(Picture());
        }
        source.OnPause(true);
        source.OnPause(false);
        source.OnPointer({PointerEvent::Type::Up, {300, 64.4f}});
        Frame(source, 1 / 60.f, 1350);
        played.push_back(Picture());
    }
    // Read only after the block has destroyed the source and its recorder, when the session is
    // complete.
    auto recording = engine::InputRecording::Parse(Text());
    ASSERT_TRUE(recording.ok()) << recording.error();
    EXPECT_EQ(recording.value().seed, 77u);
    // Two frames before the swipe, twelve during it and one after the release. Only the last
    // thirteen have a stored picture.
    ASSERT_EQ(recording.value().frames.size(), 15u);

    int pauses = 0;
    // Seeded again before the scene is built, in the same order as when recording.
    engine::Random::Shared().Seed(recording.value().seed);
    // The callback stands in for the front end: it has to pass the pause on to the inner source
    // itself, as the replay leaves that to it.
    ReplaySource replay(MakeScene(kShapesScene, nullptr), recording.value(),
                        [&](FrameSource& inner, bool paused) {
                            ++pauses;
                            inner.OnPause(paused);
                        });
    // Live input during the replay is not the session's and is left out.
    replay.OnPointer({PointerEvent::Type::Down, {0, 0}});
    // The 0.5 seconds and the default height passed here differ from the recorded ones on purpose;
    // the pictures can match only if the replay uses its own values. These first two frames have
    // no picture to compare, which is why the message below counts from 2.
    Frame(replay, 0.5f);
    Frame(replay, 0.5f);
    for (size_t i = 0; i < played.size(); ++i) {
        Frame(replay, 0.5f);
        EXPECT_TRUE(Same(Picture(), played[i])) << "frame " << i + 2;
    }
    EXPECT_TRUE(replay.Finished());
    EXPECT_EQ(pauses, 2) << "recorded pauses go through the front end's pause (which saves)";
    // A different session gives a different picture, so the comparison above has teeth.
    engine::InputRecording nothing;
    // Same seed and number of frames but no input, so the difference comes from what was played
    // and not from chance.
    nothing.seed = 77;
    ReplaySource still(MakeScene(kShapesScene, nullptr), nothing, nullptr);
    for (int i = 0; i < 15; ++i)
        Frame(still, 1 / 60.f);
    EXPECT_FALSE(Same(Picture(), played.back()));
}

TEST_F(InputReplayTest, AClosingPauseAfterTheLastFrameIsKept) {
    {
        // The seed does not matter here, as no picture is compared.
        auto recorder = std::make_unique<engine::InputRecorder>();
        ASSERT_TRUE(recorder->Open(_file.string(), 5).ok());
        RecordingSource source(MakeScene(kShapesScene, nullptr), std::move(recorder));
        Frame(source, 1 / 60.f);
        // No frame follows to carry this event, so it must be kept in an extra frame of its own.
        // That gives two frames for one drawn, the second with a time of 0 so that replaying it
        // does not advance the scene.
        source.OnPause(true);  // the window closes
    }
    auto recording = engine::InputRecording::Parse(Text());
    ASSERT_TRUE(recording.ok()) << recording.error();
    ASSERT_EQ(recording.value().frames.size(), 2u);
    EXPECT_EQ(recording.value().frames[1].dt, 0.f);
    EXPECT_EQ(recording.value().frames[1].events,
              (std::vector<engine::RecordedEvent>{{engine::RecordedEvent::Kind::Pause, {}}}));
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

TEST(InputReplayRun, AReplayHandsTheRecordedStartToTheGameForItsDates) {
    const fs::path file =
        fs::temp_directory_path() / ("sarumpa-clock-" + std::to_string(::getpid()) + ".txt");
    // A session written by hand: header, seed, clock and two frames without events.
    std::ofstream(file) << "sarumpa-input 1\nseed 3\nclock 1798070400\nframe 0.5\nframe 0.5\n";
    Options options;
    options.replay = file.string();
    options.headless = true;
    options.scene = kShapesScene;
    options.width = 54;
    options.height = 96;
    DesktopApp app;
    // Starts at 0, so a callback that is never called fails the comparison after the run.
    std::int64_t start = 0;
    app.onReplayClock = [&](std::int64_t clock) { start = clock; };
    EXPECT_EQ(app.Run(options), 0);
    EXPECT_EQ(start, 1798070400);
    fs::remove(file);
}

}  // namespace
}  // namespace desktop
