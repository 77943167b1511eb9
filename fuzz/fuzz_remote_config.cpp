// The remote configuration as the server sends it and as it is kept between runs, and the install
// referrer's arguments: read or refused, never a crash; the kept form reads back as it was written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/net/HttpRemoteConfig.h"
#include "platform/services/StartupServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetSink(nullptr), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    (void)engine::ParseRemoteConfigDocument(text);
    (void)engine::ParseReferrerArguments(text);

    auto stored = engine::ParseStoredRemoteConfig(text);
    if (stored) {
        auto again = engine::ParseStoredRemoteConfig(engine::SerializeStoredRemoteConfig(stored.value()));
        if (!again || again.value().fetched != stored.value().fetched ||
            again.value().active != stored.value().active)
            __builtin_trap();
    }
    return 0;
}
