#pragma once
// The audio backend on SDL_mixer: music streams from OGG files, effects are decoded once and mixed on
// a few channels. A missing or damaged clip is reported once by name and stays silent.
#include <SDL_mixer.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/MixerLibrary.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudio.h"

namespace desktop {

class SdlAudio final : public engine::AudioBackend {
  public:
    // Opens the default output device; false (and a logged reason) when there is none. Closing waits
    // for the device's thread to finish a buffer, so a device nobody hears takes a short one.
    static constexpr int kBufferFrames = 1024;
    bool Open(int bufferFrames = kBufferFrames);
    ~SdlAudio() override;
    // Decodes these effects on a thread of its own, off the first frame's path; one played before its
    // turn is decoded at once instead (or waited for, when the thread is on it).
    void PreloadEffects(std::vector<std::string> clips);
    // Plays on from where `before` (the backend used until the device opened) left the music: its
    // track and volume. Effects it played are over.
    void TakeOver(const engine::SilentAudio& before);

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
    // The decoded effect (null when missing or damaged, reported the first time).
    Mix_Chunk* Effect(const std::string& clip);
    // Takes `clip` from the loader when it is queued or done there; false when the loader never had it.
    bool TakeFromLoader(const std::string& clip, Mix_Chunk*& chunk, std::string& error);
    void LoadEffects();
    void StopLoader();

    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;  // why there is no chunk
    };
    // One decode at a time: the sound library's loaders are not safe to run on two threads at once
    // (a clip decoded beside the loader's came back empty now and then).
    Decoded Decode(const std::string& clip);

    const MixerLibrary* _mix = nullptr;  // set by Open; every call below goes through it once open
    bool _open = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    // The loader's share: clips still to decode, the one it is on, and those done.
    std::thread _loader;
    std::mutex _mutex;
    std::mutex _decodeMutex;  // taken alone, never while holding _mutex
    std::condition_variable _decodedOne;
    std::deque<std::string> _queued;
    std::string _decoding;
    std::map<std::string, Decoded> _decoded;
    bool _stopLoader = false;
    std::map<std::string, Mix_Music*> _music;
    std::array<int, kChannels> _plays{};
};

}  // namespace desktop
