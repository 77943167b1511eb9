/*
 * Opens SDL_mixer at run time and fills a table of function pointers. Get runs Load once and hands
 * out the table only if every symbol was found; LoadError keeps the reason otherwise.
 */
#include "desktop/MixerLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace desktop {
namespace {

// Call is deduced from the member, so the cast takes its signature from SDL_mixer.h. False ends
// the && chain in Load.
template <typename Call>
bool Find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

std::string& LoadError() {
    static std::string error;
    return error;
}

}  // namespace

bool MixerLibrary::Load() {
    // RTLD_NOW resolves the functions now, so a missing one fails here instead of at a later call.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        library = dlopen("libSDL2_mixer.so", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Describes the second attempt; dlerror may return null, which a std::string must not be
        // built from.
        const char* reason = dlerror();
        LoadError() = reason ? reason : "SDL_mixer not found";
        return false;
    }
    // Never unloaded: the decoders it loads may keep threads or handlers of their own until exit.
    bool found =
        Find(library, "Mix_Init", Init) && Find(library, "Mix_Quit", Quit) &&
        Find(library, "Mix_OpenAudio", OpenAudio) && Find(library, "Mix_CloseAudio", CloseAudio) &&
        Find(library, "Mix_AllocateChannels", AllocateChannels) && Find(library, "Mix_LoadWAV", LoadWAV) &&
        Find(library, "Mix_FreeChunk", FreeChunk) && Find(library, "Mix_LoadMUS", LoadMUS) &&
        Find(library, "Mix_FreeMusic", FreeMusic) && Find(library, "Mix_PlayMusic", PlayMusic) &&
        Find(library, "Mix_HaltMusic", HaltMusic) && Find(library, "Mix_FadeOutMusic", FadeOutMusic) &&
        Find(library, "Mix_PlayingMusic", PlayingMusic) && Find(library, "Mix_VolumeMusic", VolumeMusic) &&
        Find(library, "Mix_PlayChannel", PlayChannel) && Find(library, "Mix_HaltChannel", HaltChannel) &&
        Find(library, "Mix_Playing", Playing) && Find(library, "Mix_Volume", Volume);
    if (!found)
        LoadError() = "SDL_mixer lacks a function the game uses (older than 2.6?)";
    return found;
}

const MixerLibrary* MixerLibrary::Get(const char** why) {
    static MixerLibrary library;
    static bool loaded = false;
    static std::once_flag once;
    // Other threads wait here until loading ends. Failure counts as done too, so it is not
    // retried.
    std::call_once(once, [] { loaded = library.Load(); });
    if (!loaded && why)
        *why = LoadError().c_str();
    return loaded ? &library : nullptr;
}

}  // namespace desktop
