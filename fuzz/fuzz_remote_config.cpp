// The remote configuration as the server sends it and the install referrer's arguments: read or
// refused, never a crash. The kept copy (remote_config.json) has its own target.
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
    return 0;
}
