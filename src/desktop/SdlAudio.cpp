#include "desktop/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "desktop/AssetFiles.h"
#include "platform/Log.h"

namespace desktop {
namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

bool SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Error(std::string("No audio device (") + SDL_GetError() + "); the game plays silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Error(std::string("No audio device (") + Mix_GetError() + "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    _open = true;
    return true;
}

SdlAudio::~SdlAudio() {
    if (!_open)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : _chunks) {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    for (auto& [name, music] : _music) {
        if (music)
            Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::PlayMusic(const std::string& clip, bool loop) {
    if (!_open)
        return false;
    auto it = _music.find(clip);
    if (it == _music.end()) {
        Mix_Music* music = nullptr;
        if (std::optional<std::string> path = FindAsset(clip, {".ogg", ".wav"})) {
            music = Mix_LoadMUS(path->c_str());
            if (!music)
                engine::Log::Error("Music \"" + clip + "\" is damaged (" + Mix_GetError() +
                                   "); playing silence");
        } else {
            engine::Log::Error("Music \"" + clip + "\" is missing; playing silence");
        }
        it = _music.emplace(clip, music).first;
    }
    if (!it->second) {
        Mix_HaltMusic();
        return false;
    }
    return Mix_PlayMusic(it->second, loop ? -1 : 1) == 0;
}

void SdlAudio::StopMusic() {
    if (_open)
        Mix_HaltMusic();
}

void SdlAudio::FadeOutMusic(float seconds) {
    if (_open)
        Mix_FadeOutMusic(std::max(0, static_cast<int>(seconds * 1000)));
}

bool SdlAudio::IsMusicPlaying() const {
    return _open && Mix_PlayingMusic() != 0;
}

void SdlAudio::SetMusicVolume(float volume) {
    if (_open)
        Mix_VolumeMusic(MixVolume(volume));
}

int SdlAudio::PlayEffect(const std::string& clip, float volume, bool loop) {
    if (!_open)
        return -1;
    auto it = _chunks.find(clip);
    if (it == _chunks.end()) {
        Mix_Chunk* chunk = nullptr;
        if (std::optional<std::string> path = FindAsset(clip, {".ogg", ".wav"})) {
            chunk = Mix_LoadWAV(path->c_str());
            if (!chunk)
                engine::Log::Error("Sound \"" + clip + "\" is damaged (" + Mix_GetError() +
                                   "); playing silence");
        } else {
            engine::Log::Error("Sound \"" + clip + "\" is missing; playing silence");
        }
        it = _chunks.emplace(clip, chunk).first;
    }
    if (!it->second)
        return -1;
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels)
        return -1;
    Mix_Volume(channel, MixVolume(volume));
    ++_plays[channel];
    return _plays[channel] * kChannels + channel;
}

int SdlAudio::Channel(int voice) const {
    if (!_open || voice < 0)
        return -1;
    int channel = voice % kChannels;
    return _plays[channel] == voice / kChannels ? channel : -1;
}

void SdlAudio::StopVoice(int voice) {
    int channel = Channel(voice);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

bool SdlAudio::IsVoicePlaying(int voice) const {
    int channel = Channel(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVoiceVolume(int voice, float volume) {
    int channel = Channel(voice);
    if (channel >= 0)
        Mix_Volume(channel, MixVolume(volume));
}

}  // namespace desktop
