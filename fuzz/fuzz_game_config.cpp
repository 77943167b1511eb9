// The game's configuration document from any source must be read or refused with a message, never
// crash; a document that reads must keep its cipher settings usable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CPlayerPrefs.h"
#include "data/GameConfig.h"
#include "platform/Log.h"
#include "services/ServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetSink(nullptr), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto config = GameConfig::Parse(text, "game.json");
    if (!config && config.error().find("game.json") == std::string::npos)
        __builtin_trap();  // every refusal names the file
    if (config)
        (void)CPlayerPrefs::ParsePbkdf2Salt(config.value().prefsPbkdf2Salt);

    auto services = ServicesConfig::Parse(text, "game.json");
    if (services && services.value().analyticsFileCap <= 0)
        __builtin_trap();  // a rotation cap of nothing would rotate on every event
    return 0;
}
