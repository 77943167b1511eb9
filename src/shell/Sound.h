#pragma once
// Sound effects and button clicks, with the on/off setting "sound_enabled" (IsSoundEnabled /
// SetSoundEnabled: the component's own IsEnabled/SetEnabled are the engine's). Lives on the GameMaster
// object; the static calls do nothing (silently) before it exists.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"

class Sound : public engine::Behaviour {
  public:
    enum class Button { Default = 0 };
    enum class Others { Match = 0, Win = 1, Lose = 2 };
    static constexpr const char* kEnabledKey = "sound_enabled";

    engine::AudioSource audioSource{engine::AudioSource::Output::Effects};             // one-shot effects
    engine::AudioSource loopAudioSource{engine::AudioSource::Output::Effects};         // looping effects
    std::vector<std::string> buttonClips{"sounds/button"};                             // by Button
    std::vector<std::string> otherClips{"sounds/match", "sounds/win", "sounds/lose"};  // by Others
    static inline Sound* instance = nullptr;

    Sound();
    ~Sound() override;
    void Awake() override { UpdateSetting(); }

    static void PlayButton(Button type = Button::Default);
    // Callers use volume 1.
    static void Play(Others type, float volume = 1);
    // A clip by asset name ("sounds/prize"), once, when sound is on.
    static void PlayClip(const std::string& clip);
    // Starts a player of a screen when sound is on.
    static void Play(engine::AudioSource& player);

    static bool IsSoundEnabled();
    static void SetSoundEnabled(bool enabled);
    // Mutes both players when sound is off; effects already sounding go quiet at once.
    static void UpdateSetting();
};
