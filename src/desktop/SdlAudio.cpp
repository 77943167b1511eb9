/*
 * Plays music and sound effects through an SDL_mixer library fetched in Open; until that succeeds
 * _open stays false and the playing methods do nothing. Effects pass from the loader thread's
 * queue through _decoded into _chunks, where they stay until the destructor. The queue, _decoding
 * and _decoded are shared under _mutex, while the loader never touches _chunks or _music. A
 * started effect is known by a voice number that goes stale once its channel plays another one.
 */
#include "desktop/SdlAudio.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "desktop/AssetFiles.h"
#include "platform/Log.h"

namespace desktop {
namespace {

int MixVolume(float volume) {
    // Out-of-range volumes are clamped first; 0.5 becomes 64 of the mixer's 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// While it probes for a device the sound system prints its own diagnostics straight to stderr (a
// machine without a sound card gets a screenful). They go to the debug log instead of the terminal.
// What the game logs meanwhile is caught too, and logged again as it was.
class QuietStderr {
  public:
    QuietStderr() {
        // Text still buffered belongs to the terminal, so it is written out before the descriptor
        // changes.
        std::fflush(stderr);
        _file = std::tmpfile();
        // _saved is -1 whenever stderr is not redirected, so a failed temporary file or dup leaves
        // it as it was.
        _saved = _file ? dup(STDERR_FILENO) : -1;
        if (_saved >= 0 && dup2(fileno(_file), STDERR_FILENO) < 0) {
            close(_saved);
            _saved = -1;
        }
    }
    ~QuietStderr() { Restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // Puts stderr back and hands what was written meanwhile to the debug log.
    void Restore() {
        // Both members are reset once handled, so the destructor does nothing after an explicit
        // call.
        if (_saved >= 0) {
            std::fflush(stderr);
            // stderr is put back before the lines are logged, or what the log prints would go into
            // the very file being read.
            dup2(_saved, STDERR_FILENO);
            close(_saved);
            _saved = -1;
            std::rewind(_file);
            char line[512];
            // A line longer than 511 characters arrives in pieces, each logged by itself.
            while (std::fgets(line, sizeof line, _file)) {
                std::string text(line);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                // The game's own lines of the while (the device may be opened beside the frames) go
                // on as they were written.
                engine::LogLevel level;
                std::string said;
                if (engine::Log::ParsePrinted(text, level, said))
                    engine::Log::Write(level, said);
                else if (!text.empty())
                    engine::Log::Debug("Audio: " + text);
            }
        }
        if (_file) {
            std::fclose(_file);
            _file = nullptr;
        }
    }

  private:
    std::FILE* _file = nullptr;
    int _saved = -1;
};

// No sound card is an ordinary set-up (a server, a muted laptop), not a fault of the game.
void NoDevice(const char* reason) {
    engine::Log::Info(std::string("No audio device (") + reason + "); the game plays silently");
}

}  // namespace

bool SdlAudio::Open(int bufferFrames) {
    const char* why = nullptr;
    _mix = MixerLibrary::Get(&why);
    if (!_mix) {
        engine::Log::Error(std::string("The sound library could not be loaded (") + why +
                           "); the game plays silently");
        return false;
    }
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // The message is copied at once, because later SDL calls may replace it. stderr is
        // restored before NoDevice logs, so that its line is not caught as well.
        std::string reason = SDL_GetError();
        quiet.Restore();
        NoDevice(reason.c_str());
        return false;
    }
    _mix->Init(MIX_INIT_OGG);
    if (_mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, bufferFrames) != 0) {
        std::string reason = Mix_GetError();
        // Undoes the SDL_InitSubSystem above, since the destructor skips its clean-up when _open
        // is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        quiet.Restore();
        NoDevice(reason.c_str());
        return false;
    }
    quiet.Restore();
    // PlayEffect and Channel count in kChannels, so the mixer gets exactly that many.
    _mix->AllocateChannels(kChannels);
    _open = true;
    return true;
}

SdlAudio::~SdlAudio() {
    // The loader uses _mix and fills _decoded, so it has to end before anything is freed; after
    // the join _decoded needs no lock.
    StopLoader();
    if (!_open)
        return;
    // Playback stops before the chunks and music it reads are freed, and the device closes after
    // that.
    _mix->HaltChannel(-1);
    _mix->HaltMusic();
    for (auto& [name, chunk] : _chunks) {
        if (chunk)
            _mix->FreeChunk(chunk);
    }
    // Effects that were preloaded but not asked for since are still here and not in _chunks.
    for (auto& [name, decoded] : _decoded) {
        if (decoded.chunk)
            _mix->FreeChunk(decoded.chunk);
    }
    for (auto& [name, music] : _music) {
        if (music)
            _mix->FreeMusic(music);
    }
    _mix->CloseAudio();
    _mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::PlayMusic(const std::string& clip, bool loop) {
    if (!_open)
        return false;
    auto it = _music.find(clip);
    if (it == _music.end()) {
        Mix_Music* music = nullptr;
        if (std::optional<std::string> path = FindAsset(clip, {".ogg", ".wav"})) {
            music = _mix->LoadMUS(path->c_str());
            if (!music)
                engine::Log::Error("Music \"" + clip + "\" is damaged (" + Mix_GetError() +
                                   "); playing silence");
        } else {
            engine::Log::Error("Music \"" + clip + "\" is missing; playing silence");
        }
        // A failed load is stored as null, so a missing or damaged clip is logged once and not
        // looked up again.
        it = _music.emplace(clip, music).first;
    }
    if (!it->second) {
        // The earlier music stops too, so a bad clip gives silence and not the previous tune.
        _mix->HaltMusic();
        return false;
    }
    return _mix->PlayMusic(it->second, loop ? -1 : 1) == 0;
}

void SdlAudio::StopMusic() {
    if (_open)
        _mix->HaltMusic();
}

void SdlAudio::FadeOutMusic(float seconds) {
    // The mixer takes milliseconds: 1.5 becomes 1500, and a negative time becomes 0.
    if (_open)
        _mix->FadeOutMusic(std::max(0, static_cast<int>(seconds * 1000)));
}

bool SdlAudio::IsMusicPlaying() const {
    return _open && _mix->PlayingMusic() != 0;
}

void SdlAudio::SetMusicVolume(float volume) {
    if (_open)
        _mix->VolumeMusic(MixVolume(volume));
}

void SdlAudio::TakeOver(const engine::SilentAudio& before) {
    // The volume comes first, so the music does not start at the wrong loudness.
    SetMusicVolume(before.MusicVolume());
    if (before.Music().empty())
        StopMusic();
    else
        PlayMusic(before.Music(), before.MusicLoops());
}

void SdlAudio::PreloadEffects(std::vector<std::string> clips) {
    if (!_open || clips.empty())
        return;
    // Ends an earlier preload and waits for the clip it is decoding. What it finished stays in
    // _decoded; what it had not begun is dropped.
    StopLoader();
    {
        std::lock_guard lock(_mutex);
        _stopLoader = false;
        _queued.assign(clips.begin(), clips.end());
    }
    _loader = std::thread([this] { LoadEffects(); });
}

void SdlAudio::LoadEffects() {
    std::unique_lock lock(_mutex);
    while (!_stopLoader && !_queued.empty()) {
        // Taken from the queue and marked as in progress under one lock, so TakeFromLoader cannot
        // miss a clip between the two. The lock is open only while decoding, which is the slow
        // part.
        _decoding = _queued.front();
        _queued.pop_front();
        lock.unlock();
        Decoded decoded = Decode(_decoding);
        lock.lock();
        // The result is stored before _decoding is cleared, under the same lock, so a waiting
        // caller wakes to find it.
        _decoded[_decoding] = std::move(decoded);
        _decoding.clear();
        _decodedOne.notify_all();
    }
}

void SdlAudio::StopLoader() {
    {
        // The lock is released before the join; the loader needs it to store its last result, and
        // holding it would block both for good.
        std::lock_guard lock(_mutex);
        _stopLoader = true;
        _queued.clear();
    }
    if (_loader.joinable())
        _loader.join();
}

SdlAudio::Decoded SdlAudio::Decode(const std::string& clip) {
    // One clip is decoded at a time, whether by the loader or by a caller. Errors are returned as
    // text for Effect to log.
    std::lock_guard decoding(_decodeMutex);
    Decoded decoded;
    if (std::optional<std::string> path = FindAsset(clip, {".ogg", ".wav"})) {
        decoded.chunk = _mix->LoadWAV(path->c_str());
        if (!decoded.chunk)
            decoded.error = "Sound \"" + clip + "\" is damaged (" + Mix_GetError() + "); playing silence";
    } else {
        decoded.error = "Sound \"" + clip + "\" is missing; playing silence";
    }
    return decoded;
}

// A clip still queued is withdrawn and left to the caller, which is quicker than waiting its turn;
// one in progress is waited for; a finished one is moved out, and its chunk then belongs to the
// caller. False means the caller decodes.
bool SdlAudio::TakeFromLoader(const std::string& clip, Mix_Chunk*& chunk, std::string& error) {
    std::unique_lock lock(_mutex);
    if (auto queued = std::find(_queued.begin(), _queued.end(), clip); queued != _queued.end()) {
        _queued.erase(queued);
        return false;  // decoded here, now
    }
    _decodedOne.wait(lock, [&] { return _decoding != clip; });
    auto done = _decoded.find(clip);
    if (done == _decoded.end())
        return false;
    chunk = done->second.chunk;
    error = std::move(done->second.error);
    _decoded.erase(done);
    return true;
}

Mix_Chunk* SdlAudio::Effect(const std::string& clip) {
    if (auto it = _chunks.find(clip); it != _chunks.end())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string error;
    if (!TakeFromLoader(clip, chunk, error)) {
        Decoded decoded = Decode(clip);
        chunk = decoded.chunk;
        error = std::move(decoded.error);
    }
    if (!error.empty())
        engine::Log::Error(error);
    // Null is kept as well, so a bad clip is reported once and is silent from then on.
    _chunks.emplace(clip, chunk);
    return chunk;
}

int SdlAudio::PlayEffect(const std::string& clip, float volume, bool loop) {
    if (!_open)
        return -1;
    Mix_Chunk* chunk = Effect(clip);
    if (!chunk)
        return -1;
    int channel = _mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    // Also keeps the index into _plays within its bounds.
    if (channel < 0 || channel >= kChannels)
        return -1;
    _mix->Volume(channel, MixVolume(volume));
    ++_plays[channel];
    // The number holds both the channel and its count of plays. If kChannels were 16, the third
    // play on channel 5 would be 3 * 16 + 5 = 53.
    return _plays[channel] * kChannels + channel;
}

int SdlAudio::Channel(int voice) const {
    if (!_open || voice < 0)
        return -1;
    int channel = voice % kChannels;
    // Taking the number apart gives channel 5 and count 3 for 53; once the channel has started
    // another effect its count is 4, and the old voice gives -1.
    return _plays[channel] == voice / kChannels ? channel : -1;
}

void SdlAudio::StopVoice(int voice) {
    int channel = Channel(voice);
    // The check matters because the mixer takes -1 to mean all channels, so a stale voice would
    // stop every effect. The two methods below guard against the same.
    if (channel >= 0)
        _mix->HaltChannel(channel);
}

bool SdlAudio::IsVoicePlaying(int voice) const {
    int channel = Channel(voice);
    return channel >= 0 && _mix->Playing(channel) != 0;
}

void SdlAudio::SetVoiceVolume(int voice, float volume) {
    int channel = Channel(voice);
    if (channel >= 0)
        _mix->Volume(channel, MixVolume(volume));
}

}  // namespace desktop
