/*
 * Plays one looping track at a time and changes it by fading the old one out. The static calls go
 * through the live instance and do little or nothing without one; track requests meet in PlayType,
 * which turns down needless ones and hands the rest to the FadeTo routine.
 */
#include "shell/Music.h"

#include "data/CPlayerPrefs.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/AudioBackend.h"
#include "platform/time/Time.h"

Music::Music() {
    instance = this;
    audioSource.loop = true;
}

Music::~Music() {
    if (instance == this)
        instance = nullptr;
}

void Music::Start() {
    ChangeMusic();
}

void Music::ChangeMusic() {
    if (!instance)
        return;
    double now = engine::Time::Now();
    // The starting value lies so far in the past that the first call passes. At exactly 60 seconds
    // the change is still refused.
    if (now - instance->lastMusicTime <= kChangeInterval)
        return;
    static const Type kChoices[] = {Type::Main1, Type::Main0, Type::Main2};
    Type type = kChoices[engine::Random::Shared().Range(0, 3)];
    instance->PlayType(type);
    // Noted even when the draw hit the track already playing, so the wait starts over then too.
    instance->lastMusicTime = now;
}

void Music::Play(Type type) {
    if (instance)
        instance->PlayType(type);
}

void Music::OnApplicationPause(bool paused) {
    if (paused) {
        if (audioSource.IsPlaying()) {
            engine::AudioBackend::Current().FadeOutMusic(kHiddenFadeSeconds);
            // Remembered only if a track was sounding, so coming back does not start music that
            // was stopped before.
            _fadedWhileHidden = true;
        }
        return;
    }
    if (!_fadedWhileHidden)
        return;
    _fadedWhileHidden = false;
    if (IsMusicEnabled() && !audioSource.clip.empty())
        audioSource.Play();
}

void Music::Play() {
    if (instance)
        instance->PlayType(instance->currentType);
}

void Music::Stop() {
    if (instance)
        instance->audioSource.Stop();
}

bool Music::IsMusicEnabled() {
    return CPlayerPrefs::GetBool(kEnabledKey, true);
}

void Music::SetMusicEnabled(bool enabled, bool updateMusic) {
    CPlayerPrefs::SetBool(kEnabledKey, enabled);
    if (updateMusic)
        UpdateSetting();
}

void Music::UpdateSetting() {
    if (!instance)
        return;
    if (IsMusicEnabled())
        Play(instance->currentType);
    else
        instance->audioSource.Stop();
}

void Music::PlayType(Type type) {
    if (type == Type::None)
        return;
    // The same track is started again only if it has stopped, which is how switching the setting
    // on resumes it.
    if (type == currentType && audioSource.IsPlaying())
        return;
    int index = static_cast<int>(type);
    if (index >= static_cast<int>(musicClips.size())) {
        engine::Log::Error("Music: no clip for track " + std::to_string(index));
        return;
    }
    StartRoutine(FadeTo(type));
}

engine::Routine Music::FadeTo(Type type) {
    // From full volume this takes five steps of 0.2, about half a second. Only the volume is
    // tested, not whether a track is sounding.
    while (audioSource.Volume() >= 0.1f) {
        audioSource.SetVolume(audioSource.Volume() - 0.2f);
        co_await engine::WaitSeconds(0.1);
    }
    audioSource.Stop();
    // Changed only after the fade, so until then currentType still names the old track.
    currentType = type;
    audioSource.clip = musicClips[static_cast<int>(type)];
    // With music off the track still changes, so that switching it on plays it.
    if (IsMusicEnabled())
        audioSource.Play();
    audioSource.SetVolume(1);
}
