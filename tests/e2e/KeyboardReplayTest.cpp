// A level won by keys in the window's frame source, recorded, and the recording played back on a fresh
// store: the replay reaches the same win from the key events alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/LineWord.h"
#include "crossword/ClassicMainController.h"
#include "crossword/ClassicScene.h"
#include "crossword/ClassicWordRegion.h"
#include "data/ClassicPrefs.h"
#include "data/ConfigController.h"
#include "data/StoreFixture.h"
#include "desktop/InputReplay.h"
#include "platform/Random.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SilentAudio.h"
#include "platform/input/Input.h"
#include "services/AnalyticsHelper.h"
#include "shell/DialogController.h"
#include "shell/Scenes.h"
#include "shell/ScreenFixture.h"
#include "wordwheel/LevelScene.h"
#include "wordwheel/MainController.h"
#include "wordwheel/WordRegion.h"

namespace {

namespace fs = std::filesystem;
using desktop::FrameSource;

// Drives a whole screen through desktop::FrameSource, with key events and fixed frame steps in
// place of a window. A test records a session into _file, lets the recording source go out of
// scope, then starts again from a fresh store with the recorded seed and hands the parsed text to
// a ReplaySource. The two runs can be compared because both begin with the same store, seed and
// frame step.
class KeyboardReplay : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ConfigController::Install(TestGameConfig());
        engine::Assets::SetRoot(SARUMPA_TEST_SOURCE_DIR "/tests/wordwheel/fixtures/play");
        engine::AudioBackend::Set(&_audio);
        AnalyticsHelper::isInitialized = false;
        Scenes::Clear();
        LevelScene::Register();
        Prefs::SetCurrentLevel(0);
    }
    // The audio backend is a global pointer to the _audio member, so it is reset here, before the
    // fixture and that member are destroyed.
    void TearDown() override {
        Scenes::Clear();
        engine::AudioBackend::Set(nullptr);
        engine::Assets::SetRoot("");
        // remove() returns false for a missing path, so a test that stopped before its recording
        // was made still ends without an error here.
        fs::remove(_file);
    }
    std::unique_ptr<FrameSource> Level() {
        return desktop::MakeScene(LevelScene::kSceneIndex, [](engine::Engine& e) { Scenes::Install(e); });
    }
    // Steps of 1/60 s turn frame counts into times: 60 frames are one second, 20 a third of a
    // second.
    void Frame(FrameSource& source, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _list.canvasWidth = 1080;
            _list.canvasHeight = 1920;
            source.Frame(1 / 60.f, _list);
        }
    }
    static bool Won() { return MainController::instance && MainController::instance->isGameComplete; }
    static bool WinShowing() {
        return DialogController::instance && DialogController::instance->IsDialogShowing(DialogType::Win);
    }
    // Gives "" when the file cannot be opened, which then shows up as a failed expectation and not
    // as an exception.
    std::string Text() const {
        std::ifstream in(_file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The process id keeps test processes running side by side from writing to the same recording.
    fs::path _file = fs::temp_directory_path() / ("sarumpa-keys-" + std::to_string(::getpid()) + ".txt");
    engine::SilentAudio _audio;
    engine::DrawList _list;
};

TEST_F(KeyboardReplay, ARecordedKeySessionReplaysToTheWin) {
    {
        auto recorder = std::make_unique<engine::InputRecorder>();
        ASSERT_TRUE(recorder->Open(_file.string(), 5).ok());
        // Seeded before Level() builds the scene, the same order as in the replay, so that random
        // draws made while opening also match.
        engine::Random::Shared().Seed(5);
        desktop::RecordingSource source(Level(), std::move(recorder));
        Frame(source, 60);  // the how-to opens after half a second
        for (int page = 0; page < 3; ++page) {
            source.OnKey(engine::kKeyEnter);
            Frame(source, 20);
        }
        ASSERT_FALSE(DialogController::instance->IsDialogShowing());
        std::vector<std::string> answers;
        for (LineWord* line : WordRegion::instance->lines)
            answers.push_back(line->answer);
        for (const std::string& answer : answers) {
            for (char letter : answer) {
                // The cast to unsigned char is needed because tolower() is undefined for negative
                // char values.
                source.OnKey(std::tolower(static_cast<unsigned char>(letter)));
                Frame(source);
            }
            source.OnKey(engine::kKeyEnter);
            Frame(source, 2);
        }
        Frame(source, 80);
        ASSERT_TRUE(Won());
        ASSERT_TRUE(WinShowing());
    }
    // The block has ended, so the recording source and the recorder it owned are gone before the
    // file is read.
    auto recording = engine::InputRecording::Parse(Text());
    ASSERT_TRUE(recording.ok()) << recording.error();
    EXPECT_NE(Text().find("key 13\n"), std::string::npos);

    // The same start: a fresh store, the recorded seed.
    StoreFixture::SetUp();
    Prefs::SetCurrentLevel(0);
    engine::Random::Shared().Seed(recording.value().seed);
    desktop::ReplaySource replay(Level(), recording.value(), nullptr);
    // Up to the last answer's Enter the level is still open: the win comes from the recorded keys.
    Frame(replay, static_cast<int>(replay.FramesLeft()) - 83);
    // The last Enter was followed by 2 + 80 = 82 recorded frames, so with 83 left that key has not
    // been delivered yet.
    EXPECT_FALSE(Won());
    Frame(replay, static_cast<int>(replay.FramesLeft()));
    EXPECT_TRUE(replay.Finished());
    EXPECT_TRUE(Won());
    EXPECT_TRUE(WinShowing());
}

// The TTS screen's first level, won by the question keys and typing, replays the same way.
TEST_F(KeyboardReplay, ARecordedTtsKeySessionReplaysToTheWin) {
    engine::Assets::SetRoot("");
    Scenes::Clear();
    ClassicScene::Register();
    // Cleared once the store is new, here and again before the replay, so that cached values do
    // not leak from one session into the next.
    ClassicPrefs::ResetCache();
    auto tts = [] {
        return desktop::MakeScene(Scenes::kClassicLevel, [](engine::Engine& e) { Scenes::Install(e); });
    };
    auto won = [] {
        return ClassicMainController::instance && ClassicMainController::instance->isGameComplete;
    };
    {
        auto recorder = std::make_unique<engine::InputRecorder>();
        ASSERT_TRUE(recorder->Open(_file.string(), 9).ok());
        engine::Random::Shared().Seed(9);
        desktop::RecordingSource source(tts(), std::move(recorder));
        Frame(source, 60);
        for (int i = 0; i < 3 && DialogController::instance->IsDialogShowing(); ++i) {
            source.OnBackKey();
            Frame(source, 30);
        }
        ASSERT_FALSE(DialogController::instance->IsDialogShowing());
        ClassicWordRegion& region = *ClassicWordRegion::instance;
        // The limit of 40 turns makes a session that never wins end at the assertion below instead
        // of looping forever.
        for (int turn = 0; turn < 40 && !won(); ++turn) {
            LineWord* line = region.SelectedLine();
            ASSERT_NE(line, nullptr);
            // A selected line that is already open has nothing to type, so Tab moves the selection
            // on, at the cost of one turn and one recorded frame.
            if (line->IsShown()) {
                source.OnKey(engine::kKeyTab);
                Frame(source);
                continue;
            }
            for (char letter : line->answer) {
                source.OnKey(std::tolower(static_cast<unsigned char>(letter)));
                Frame(source);
            }
            source.OnKey(engine::kKeyEnter);
            Frame(source, 20);
        }
        ASSERT_TRUE(won());
        Frame(source, 10);
    }
    auto recording = engine::InputRecording::Parse(Text());
    ASSERT_TRUE(recording.ok()) << recording.error();
    StoreFixture::SetUp();
    ClassicPrefs::ResetCache();
    engine::Random::Shared().Seed(recording.value().seed);
    desktop::ReplaySource replay(tts(), recording.value(), nullptr);
    // The winning Enter was followed by 20 + 10 = 30 recorded frames, so stopping with 40 left is
    // ten frames ahead of it.
    Frame(replay, static_cast<int>(replay.FramesLeft()) - 40);
    EXPECT_FALSE(won());
    Frame(replay, static_cast<int>(replay.FramesLeft()));
    EXPECT_TRUE(won());
}

}  // namespace
