/*
 * Reads one stored level number, forces it into the caller's range and repairs the entry when it
 * was outside.
 */
#include "data/LevelRange.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/store/PrefStore.h"

namespace LevelRange {

int ClampStored(const char* key, int low, int high) {
    engine::PrefStore& store = engine::PrefStore::Main();
    int stored = store.GetInt(key, low);
    // Needs low <= high. With 0..5, a stored 9 becomes 5 and -3 becomes 0.
    int clamped = std::clamp(stored, low, high);
    if (clamped != stored) {
        engine::Log::Warning(std::string("Stored ") + key + " " + std::to_string(stored) + " is outside " +
                             std::to_string(low) + ".." + std::to_string(high) + "; using " +
                             std::to_string(clamped));
        store.SetInt(key, clamped);
    }
    return clamped;
}

}  // namespace LevelRange
