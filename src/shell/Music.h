#pragma once
// Background music with a short fade between tracks and the on/off setting "music_enabled". Lives on
// the GameMaster object (it outlives scenes, so the 60 s rule holds across screens). The setting is
// IsMusicEnabled / SetMusicEnabled (IsEnabled/SetEnabled are the component's own).
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

class Music : public engine::Behaviour {
  public:
    enum class Type { None = 0, Main0 = 1, Main1 = 2, Main2 = 3 };
    static constexpr const char* kEnabledKey = "music_enabled";
    // Seconds of game time that must pass before ChangeMusic picks a new track.
    static constexpr double kChangeInterval = 60;

    engine::AudioSource audioSource{engine::AudioSource::Output::Music};
    std::vector<std::string> musicClips{"", "music/main0", "music/main1", "music/main2"};  // by Type
    Type currentType = Type::None;
    double lastMusicTime = -2147483648.0;
    static inline Music* instance = nullptr;

    Music();
    ~Music() override;
    void Start() override;
    // Hidden (minimised, in the background), the track fades out; back, it plays again.
    void OnApplicationPause(bool paused) override;
    static constexpr float kHiddenFadeSeconds = 0.5f;

    // A random track of the three, unless the last change was less than 60 s ago. At the start of every
    // level screen.
    static void ChangeMusic();
    static void Play(Type type);
    static void Play();  // the current track again
    static void Stop();
    static bool IsMusicEnabled();
    static void SetMusicEnabled(bool enabled, bool updateMusic);
    static void UpdateSetting();

  private:
    void PlayType(Type type);
    bool _fadedWhileHidden = false;
    engine::Routine FadeTo(Type type);
};
