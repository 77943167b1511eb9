/*
 * Holds what the stores share: lookups in an entry map, typed reads built on the virtual Get(),
 * the retry rules around Save() and SaveNow(), and the slot of the main store. Install() swaps
 * that slot and then runs the callbacks OnInstall() gathered. Nothing here takes a lock.
 */
#include "platform/store/PrefStore.h"

#include <chrono>
#include <thread>

#include "platform/store/MemoryPrefStore.h"

namespace engine {
namespace {

std::unique_ptr<PrefStore>& MainSlot() {
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    return store;
}

}  // namespace

PrefType TypeOf(const PrefValue& value) {
    // The variant's index is the enum value only while PrefValue and PrefType list their types in
    // the same order: int 0, float 1, string 2.
    return static_cast<PrefType>(value.index());
}

const char* TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "?";
}

std::optional<PrefValue> FindEntry(const PrefEntries& entries, const std::string& key) {
    auto it = entries.find(key);
    if (it == entries.end())
        return std::nullopt;
    return it->second;
}

std::vector<PrefEntry> ListEntries(const PrefEntries& entries) {
    std::vector<PrefEntry> list;
    for (const auto& [key, value] : entries)
        list.push_back({key, value});
    return list;
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto value = Get(key);
    if (value && std::holds_alternative<int>(*value))
        return std::get<int>(*value);
    return defaultValue;
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
    auto value = Get(key);
    if (value && std::holds_alternative<float>(*value))
        return std::get<float>(*value);
    return defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto value = Get(key);
    if (value && std::holds_alternative<std::string>(*value))
        return std::get<std::string>(*value);
    return defaultValue;
}

bool PrefStore::RetryPendingSave(double now, double retrySeconds) {
    if (!HasPendingChanges())
        return true;
    if (FailedSaves() == 0)
        return false;  // changes made since the last save; their own Save() comes
    // With 0.5 s, a retry at 10.0 blocks one at 10.3 and allows one at 10.5. The first retry goes
    // at once (-1 means none yet), and so does one after the clock has jumped back.
    if (_lastAttempt >= 0 && now >= _lastAttempt && now - _lastAttempt < retrySeconds)
        return false;
    _lastAttempt = now;
    return Save();
}

bool PrefStore::SaveBeforeExit(int maxWaitMs) {
    constexpr int kPauseMs = 20;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxWaitMs);
    while (!SaveNow()) {
        // Gives up when another pause would pass the deadline; the first attempt is made even with
        // a wait of 0.
        if (std::chrono::steady_clock::now() + std::chrono::milliseconds(kPauseMs) > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    }
    return true;
}

PrefStore& PrefStore::Main() {
    return *MainSlot();
}

namespace {

std::vector<std::function<void()>>& Forgetters() {
    // Built on first use, so a static initializer in another source file can register already.
    static std::vector<std::function<void()>> forgetters;
    return forgetters;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Install(std::unique_ptr<PrefStore> store) {
    if (!store)
        store = std::make_unique<MemoryPrefStore>();
    // The swap comes first, so callbacks that read Main() see the new store; the old one stays
    // alive until they are done.
    std::swap(MainSlot(), store);
    for (const auto& forget : Forgetters())
        forget();
    return store;
}

void PrefStore::OnInstall(std::function<void()> forget) {
    Forgetters().push_back(std::move(forget));
}

}  // namespace engine
