// The progress an instant version of the game leaves behind comes from outside the game: any cookie
// is imported entry by entry or skipped, never a crash, and a second import changes nothing more.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/FirstSceneController.h"
#include "data/CPlayerPrefs.h"
#include "data/Prefs.h"
#include "platform/Log.h"
#include "platform/store/MemoryPrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        engine::Log::SetSink(nullptr);
        CPlayerPrefs::Configure(509692322,
                                CPlayerPrefs::ParsePbkdf2Salt("b494655284850db5c17d6c281c").value());
        return true;
    }();
    (void)once;
    const std::string cookie(reinterpret_cast<const char*>(data), size);
    engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
    Prefs::ResetCache();
    FirstSceneController::ProcessCookie(cookie);
    auto first = engine::PrefStore::Main().Entries();
    FirstSceneController::ProcessCookie(cookie);
    auto twice = engine::PrefStore::Main().Entries();
    if (first.size() != twice.size())
        __builtin_trap();
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i].key != twice[i].key || first[i].value != twice[i].value)
            __builtin_trap();
    return 0;
}
