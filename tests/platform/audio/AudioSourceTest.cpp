#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/SilentAudio.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { AudioBackend::Set(&_audio); }
    void TearDown() override { AudioBackend::Set(nullptr); }
    SilentAudio _audio;
};

TEST_F(AudioSourceTest, MusicPlaysLoopsAndStops) {
    AudioSource music(AudioSource::Output::Music);
    music.clip = "music/main1";
    music.loop = true;
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(_audio.Music(), "music/main1");
    music.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(_audio.MusicVolume(), 0.4f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, MutingSilencesWhatIsAlreadyPlaying) {
    AudioSource loop;
    loop.clip = "sounds/wheel_spin";
    loop.loop = true;
    loop.SetVolume(0.8f);
    loop.Play();
    ASSERT_TRUE(loop.IsPlaying());
    int voice = 0;  // the first voice of this backend
    EXPECT_FLOAT_EQ(_audio.VoiceVolume(voice), 0.8f);
    loop.SetMute(true);
    EXPECT_FLOAT_EQ(_audio.VoiceVolume(voice), 0);
    loop.SetMute(false);
    EXPECT_FLOAT_EQ(_audio.VoiceVolume(voice), 0.8f);
}

TEST_F(AudioSourceTest, OneShotsUseTheSourceVolumeAndMute) {
    AudioSource effects;
    effects.SetVolume(0.5f);
    effects.PlayOneShot("sounds/match", 0.5f);
    EXPECT_EQ(_audio.Effects(), std::vector<std::string>{"sounds/match"});
    EXPECT_FLOAT_EQ(_audio.VoiceVolume(0), 0.25f);
    effects.SetMute(true);
    effects.PlayOneShot("sounds/button");
    EXPECT_FLOAT_EQ(_audio.VoiceVolume(1), 0);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndALoopEndsWithItsSource) {
    {
        AudioSource loop;
        loop.clip = "sounds/wheel_spin";
        loop.loop = true;
        loop.SetVolume(3);
        EXPECT_FLOAT_EQ(loop.Volume(), 1);
        loop.Play();
        EXPECT_TRUE(_audio.IsVoicePlaying(0));
    }
    EXPECT_FALSE(_audio.IsVoicePlaying(0));
}

}  // namespace
}  // namespace engine
