/*
 * Holds the installed ad network in an atomic pointer, null until one is set.
 */
#include "platform/services/AdNetwork.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<AdNetwork*> current{nullptr};
}

AdNetwork* AdNetwork::Current() {
    return current.load();
}

void AdNetwork::Set(AdNetwork* network) {
    current.store(network);
}

}  // namespace engine
