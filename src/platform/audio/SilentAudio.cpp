/*
 * Owns the pointer to the current backend and the silent backend it falls back to. The silent one
 * records clip names, voice volumes and looping voices instead of sounding them.
 */
#include "platform/audio/SilentAudio.h"

namespace engine {
namespace {

SilentAudio gSilent;
AudioBackend* gCurrent = &gSilent;

}  // namespace

AudioBackend& AudioBackend::Current() {
    return *gCurrent;
}
void AudioBackend::Set(AudioBackend* backend) {
    // The pointer is never null, which lets Current dereference it unchecked.
    gCurrent = backend ? backend : &gSilent;
}

bool SilentAudio::PlayMusic(const std::string& clip, bool loop) {
    _music = clip;
    _musicLoops = loop;
    return !clip.empty();
}

void SilentAudio::StopMusic() {
    _music.clear();
}

int SilentAudio::PlayEffect(const std::string& clip, float volume, bool loop) {
    if (clip.empty())
        return -1;
    _effects.push_back(clip);
    // Ids count up and are not reused, so a voice's volume stays readable after it ends.
    int voice = _nextVoice++;
    _volumes[voice] = volume;
    if (loop)
        _looping.insert(voice);
    return voice;
}

void SilentAudio::SetVoiceVolume(int voice, float volume) {
    // The check keeps operator[] from creating an entry for an unknown voice.
    if (_volumes.count(voice))
        _volumes[voice] = volume;
}

float SilentAudio::VoiceVolume(int voice) const {
    auto it = _volumes.find(voice);
    return it == _volumes.end() ? 0.f : it->second;
}

}  // namespace engine
