/*
 * Reads entries out of the in-memory map as copies, so later changes to the store do not reach
 * what a caller holds.
 */
#include "platform/store/MemoryPrefStore.h"

namespace engine {

std::optional<PrefValue> MemoryPrefStore::Get(const std::string& key) const {
    auto it = _entries.find(key);
    if (it == _entries.end())
        return std::nullopt;
    return it->second;
}

std::vector<PrefEntry> MemoryPrefStore::Entries() const {
    std::vector<PrefEntry> entries;
    for (const auto& [key, value] : _entries)
        entries.push_back({key, value});
    return entries;
}

}  // namespace engine
