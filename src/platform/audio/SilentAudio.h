#pragma once
// An audio backend without a device: nothing is heard, but what would play is kept, so that tests can
// ask what a player would hear. One-shot effects end at once; looping ones play until stopped.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class SilentAudio final : public AudioBackend {
  public:
    bool PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void FadeOutMusic(float seconds) override { StopMusic(); }
    bool IsMusicPlaying() const override { return !_music.empty(); }
    void SetMusicVolume(float volume) override { _musicVolume = volume; }

    int PlayEffect(const std::string& clip, float volume, bool loop) override;
    void StopVoice(int voice) override { _looping.erase(voice); }
    bool IsVoicePlaying(int voice) const override { return _looping.count(voice) > 0; }
    void SetVoiceVolume(int voice, float volume) override;

    const std::string& Music() const { return _music; }
    bool MusicLoops() const { return _musicLoops; }
    float MusicVolume() const { return _musicVolume; }
    // Every effect started, in order.
    const std::vector<std::string>& Effects() const { return _effects; }
    float VoiceVolume(int voice) const;

  private:
    std::string _music;
    bool _musicLoops = false;
    float _musicVolume = 1;
    std::vector<std::string> _effects;
    std::set<int> _looping;
    std::map<int, float> _volumes;
    int _nextVoice = 0;
};

}  // namespace engine
