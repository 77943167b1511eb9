/*
 * Holds the installed remote configuration service in an atomic pointer, null until one is set.
 */
#include "platform/services/RemoteConfig.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<RemoteConfigService*> current{nullptr};
}

RemoteConfigService* RemoteConfigService::Current() {
    return current.load();
}

void RemoteConfigService::Set(RemoteConfigService* service) {
    current.store(service);
}

}  // namespace engine
