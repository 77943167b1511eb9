#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/DesktopBrowser.h"
#include "desktop/SdlAudio.h"
#include "platform/Log.h"
#include "platform/MappedLibraries.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The opener gets the address as one argument, whatever characters it holds: no shell reads it.
TEST(DesktopBrowserTest, AddressReachesTheOpenerAsOneArgument) {
    fs::path dir = fs::temp_directory_path() / ("sarumpa-open-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "opener", out = dir / "args";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '"
                          << out.string() << ".tmp' && mv '" << out.string() << ".tmp' '" << out.string()
                          << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    DesktopBrowser browser(script.string());
    std::string url = "https://example.org/a b;touch$(id)'x'&c=1";
    ASSERT_TRUE(browser.OpenURL(url));
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream args;
    args << std::ifstream(out).rdbuf();
    EXPECT_EQ(args.str(), "[" + url + "]\n");
    fs::remove_all(dir);
}

TEST(DesktopBrowserTest, MissingOpenerIsReported) {
    engine::LogCapture log;
    DesktopBrowser browser("/nonexistent/opener");
    EXPECT_FALSE(browser.OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains("could not start"));
}

// A machine without sound is told in an info line (the game goes on silently), not as an error.
TEST(SdlAudioOpenTest, NoDeviceIsAnInfoLine) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::Log::Sink previous = engine::Log::SetSink(
        [&lines](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    bool opened = false;
    {
        SdlAudio audio;
        opened = audio.Open();
    }
    engine::Log::SetSink(std::move(previous));
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    EXPECT_FALSE(opened);
    bool told = false;
    for (const auto& [level, line] : lines) {
        EXPECT_NE(level, engine::LogLevel::Error) << line;
        EXPECT_NE(level, engine::LogLevel::Warning) << line;
        told = told || (level == engine::LogLevel::Info && line.find("No audio device") != std::string::npos);
    }
    EXPECT_TRUE(told);
}

// Runs that never open the sound (screenshots) never load the sound library and its decoders.
TEST(SdlAudioOpenTest, TheSoundLibraryIsLoadedOnlyWhenTheSoundIsOpened) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            SdlAudio audio;
            bool before = enginetest::LibraryIsMapped("libSDL2_mixer");
            audio.Open();
            std::_Exit(!before && enginetest::LibraryIsMapped("libSDL2_mixer") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The dummy audio driver lets the mixer open without a sound card.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!SDL_getenv("SDL_AUDIODRIVER"))
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!_audio.Open())
            GTEST_SKIP() << "no audio driver";
    }
    SdlAudio _audio;
};

// Clips checked for playing loop, so a busy machine cannot let a short one end before the check.
TEST_F(SdlAudioTest, PlaysTheGamesClips) {
    int voice = _audio.PlayEffect("sounds/match", 1, true);
    EXPECT_GE(voice, 0);
    EXPECT_TRUE(_audio.IsVoicePlaying(voice));
    _audio.StopVoice(voice);
    EXPECT_FALSE(_audio.IsVoicePlaying(voice));
    EXPECT_TRUE(_audio.PlayMusic("music/main0", true));
    EXPECT_TRUE(_audio.IsMusicPlaying());
    _audio.StopMusic();
    EXPECT_FALSE(_audio.IsMusicPlaying());
}

// The device opens after the first frame: the music asked for before it plays on, at its volume.
TEST_F(SdlAudioTest, TheMusicAskedForBeforeTheDeviceOpenedPlaysOnceItIs) {
    engine::SilentAudio before;
    before.SetMusicVolume(0.25f);
    before.PlayMusic("music/main0", true);
    _audio.TakeOver(before);
    EXPECT_TRUE(_audio.IsMusicPlaying());
    EXPECT_EQ(MixerLibrary::Get()->VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    engine::SilentAudio stopped;
    stopped.PlayMusic("music/main0", true);
    stopped.StopMusic();
    _audio.TakeOver(stopped);
    EXPECT_FALSE(_audio.IsMusicPlaying());
}

TEST_F(SdlAudioTest, MissingClipsAreNamedAndSilent) {
    engine::LogCapture log;
    EXPECT_EQ(_audio.PlayEffect("sounds/nothing_here", 1, false), -1);
    EXPECT_FALSE(_audio.PlayMusic("music/nothing_here", true));
    EXPECT_TRUE(log.Contains("sounds/nothing_here"));
    EXPECT_TRUE(log.Contains("music/nothing_here"));
    EXPECT_EQ(_audio.PlayEffect("../../etc/passwd", 1, false), -1);
}

TEST_F(SdlAudioTest, StaleVoiceDoesNotTouchANewerSound) {
    int first = _audio.PlayEffect("sounds/button", 1, false);
    ASSERT_GE(first, 0);
    _audio.StopVoice(first);
    int second = _audio.PlayEffect("sounds/win", 1, true);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    _audio.StopVoice(first);
    EXPECT_TRUE(_audio.IsVoicePlaying(second));
}

// The effects decode on the loader's thread while the game starts; whichever the player sets off
// first, in whatever order, sounds at once, and a missing one is told once, by name, when played.
TEST_F(SdlAudioTest, PreloadedEffectsSoundWhenFirstPlayedWhereverTheLoaderIs) {
    const std::vector<std::string> clips = {"sounds/button", "sounds/match",        "sounds/win",
                                            "sounds/pick1",  "sounds/nothing_here", "sounds/lose"};
    engine::LogCapture log;
    _audio.PreloadEffects(clips);
    for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) {
        int voice = _audio.PlayEffect(*clip, 1, true);
        if (*clip == "sounds/nothing_here") {
            EXPECT_EQ(voice, -1);
            continue;
        }
        ASSERT_GE(voice, 0) << *clip;
        EXPECT_TRUE(_audio.IsVoicePlaying(voice)) << *clip;
        _audio.StopVoice(voice);
    }
    EXPECT_EQ(_audio.PlayEffect("sounds/nothing_here", 1, false), -1);
    const std::string& text = log.Text();
    std::size_t first = text.find("sounds/nothing_here");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("sounds/nothing_here", first + 1), std::string::npos) << "told once";
}

}  // namespace
}  // namespace desktop
