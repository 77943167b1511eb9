/*
 * Turns play, stop, volume and mute requests into calls on the current AudioBackend, which is
 * looked up anew on each call. The output chosen at construction picks the path: a music source
 * remembers only whether its start succeeded, while an effects source keeps one main voice and a
 * list of one-shot voices. Volume changes go through SetMute, which pushes the effective volume to
 * what is already sounding.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"

namespace engine {

AudioSource::~AudioSource() {
    // Looping effects would otherwise outlive their screen.
    if (_output == Output::Effects && _voice >= 0)
        AudioBackend::Current().StopVoice(_voice);
}

void AudioSource::Play() {
    AudioBackend& audio = AudioBackend::Current();
    if (_output == Output::Music) {
        // The volume is set before the start because the backend keeps it across tracks; otherwise
        // the clip would begin at the level another player left.
        audio.SetMusicVolume(Effective());
        _musicStarted = audio.PlayMusic(clip, loop);
        return;
    }
    if (_voice >= 0)
        audio.StopVoice(_voice);
    _voice = audio.PlayEffect(clip, Effective(), loop);
}

void AudioSource::Stop() {
    AudioBackend& audio = AudioBackend::Current();
    if (_output == Output::Music) {
        if (_musicStarted)
            audio.StopMusic();
        _musicStarted = false;
        return;
    }
    if (_voice >= 0)
        audio.StopVoice(_voice);
    _voice = -1;
    for (const OneShot& shot : _oneShots)
        audio.StopVoice(shot.voice);
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
    PruneVoices();
    int voice = AudioBackend::Current().PlayEffect(oneShot, Effective(volumeScale), false);
    // The scale is stored so that a later volume change can be recomputed: scale 0.5 at volume 0.5
    // plays at 0.25, and at 0.5 once the volume is 1.
    if (voice >= 0)
        _oneShots.push_back({voice, volumeScale});
}

bool AudioSource::IsPlaying() const {
    const AudioBackend& audio = AudioBackend::Current();
    if (_output == Output::Music)
        return _musicStarted && audio.IsMusicPlaying();
    if (_voice >= 0 && audio.IsVoicePlaying(_voice))
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& shot) { return audio.IsVoicePlaying(shot.voice); });
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    // Passing the unchanged flag applies the new volume at once. While muted the effective volume
    // stays 0, and the new value is heard after unmuting.
    SetMute(_mute);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    AudioBackend& audio = AudioBackend::Current();
    if (_output == Output::Music) {
        if (_musicStarted)
            audio.SetMusicVolume(Effective());
        return;
    }
    PruneVoices();
    if (_voice >= 0)
        audio.SetVoiceVolume(_voice, Effective());
    for (const OneShot& shot : _oneShots)
        audio.SetVoiceVolume(shot.voice, Effective(shot.scale));
}

// Drops one-shots that have ended, so the list does not grow with each effect played.
void AudioSource::PruneVoices() {
    const AudioBackend& audio = AudioBackend::Current();
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !audio.IsVoicePlaying(shot.voice); });
}

}  // namespace engine
