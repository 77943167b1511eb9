#pragma once
// The audio backend on SDL_mixer: music streams from OGG files, effects are decoded once and mixed on
// a few channels. A missing or damaged clip is reported once by name and stays silent.
#include <SDL_mixer.h>

#include <array>
#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace desktop {

class SdlAudio final : public engine::AudioBackend {
  public:
    // Opens the default output device; false (and a logged reason) when there is none.
    bool Open();
    ~SdlAudio() override;

    bool PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void FadeOutMusic(float seconds) override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;

    int PlayEffect(const std::string& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    bool IsVoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;

  private:
    static constexpr int kChannels = 16;
    // A voice id names a channel and the play on it, so a stale id never touches a newer sound.
    int Channel(int voice) const;

    bool _open = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, Mix_Music*> _music;
    std::array<int, kChannels> _plays{};
};

}  // namespace desktop
