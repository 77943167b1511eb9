/*
 * Plays clips through the audio sources of one live object, which the static calls reach by the
 * instance pointer. The on/off flag is kept in the preferences, and UpdateSetting turns it into
 * the mute state of both sources. PlayButton therefore needs no check of its own, while PlayClip
 * reads the flag itself.
 */
#include "shell/Sound.h"

#include "data/CPlayerPrefs.h"
#include "platform/Log.h"

namespace {

const std::string* ClipAt(const std::vector<std::string>& clips, int index, const char* list) {
    // An index past the list's end, such as Lose (2) with two clips set, is logged and plays
    // nothing.
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        engine::Log::Error(std::string("Sound: no clip ") + std::to_string(index) + " in " + list);
        return nullptr;
    }
    return &clips[index];
}

}  // namespace

Sound::Sound() {
    instance = this;
    loopAudioSource.loop = true;
}

Sound::~Sound() {
    // A newer Sound may already have taken the pointer; it must stay reachable.
    if (instance == this)
        instance = nullptr;
}

void Sound::PlayButton(Button type) {
    if (!instance)
        return;
    if (const std::string* clip = ClipAt(instance->buttonClips, static_cast<int>(type), "buttonClips"))
        instance->audioSource.PlayOneShot(*clip);
}

void Sound::Play(Others type, float volume) {
    if (!instance)
        return;
    instance->audioSource.SetVolume(volume);
    if (const std::string* clip = ClipAt(instance->otherClips, static_cast<int>(type), "otherClips"))
        instance->audioSource.PlayOneShot(*clip);
}

void Sound::PlayClip(const std::string& clip) {
    if (instance && IsSoundEnabled())
        instance->audioSource.PlayOneShot(clip);
}

void Sound::Play(engine::AudioSource& player) {
    if (IsSoundEnabled())
        player.Play();
}

bool Sound::IsSoundEnabled() {
    return CPlayerPrefs::GetBool(kEnabledKey, true);
}

void Sound::SetSoundEnabled(bool enabled) {
    CPlayerPrefs::SetBool(kEnabledKey, enabled);
    UpdateSetting();
}

void Sound::UpdateSetting() {
    if (!instance)
        return;
    bool mute = !IsSoundEnabled();
    instance->audioSource.SetMute(mute);
    instance->loopAudioSource.SetMute(mute);
}
