// remote_config.json as found in the data folder: read or refused, never a crash; what reads comes
// back unchanged through the form the game writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/net/HttpRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetSink(nullptr), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto stored = engine::ParseStoredRemoteConfig(text);
    if (stored) {
        auto again = engine::ParseStoredRemoteConfig(engine::SerializeStoredRemoteConfig(stored.value()));
        if (!again || again.value().fetched != stored.value().fetched ||
            again.value().active != stored.value().active)
            __builtin_trap();
    }
    return 0;
}
