#pragma once
// The engine's sound output: one music stream and a handful of effect voices. Clips are asset names
// relative to the asset folder without extension ("sounds/button", "music/main0"). The front end installs
// a real backend; headless runs and tests use SilentAudio, which keeps the state a player would hear.
#include <string>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Music: one track at a time. Starting a track replaces the one playing. False if the clip is missing.
    virtual bool PlayMusic(const std::string& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    // Lowers the music to silence over `seconds` of real time, then stops it.
    virtual void FadeOutMusic(float seconds) = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicVolume(float volume) = 0;  // 0..1, kept across tracks

    // Effects: returns a voice id, or -1 when the clip is missing or no voice is free.
    virtual int PlayEffect(const std::string& clip, float volume, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual bool IsVoicePlaying(int voice) const = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;

    static AudioBackend& Current();
    // Installs `backend` (not owned); nullptr restores the silent one.
    static void Set(AudioBackend* backend);
};

}  // namespace engine
