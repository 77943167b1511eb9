/*
 * Applies a win to the store under the caller's keys.
 */
#include "data/WonLevel.h"

#include <algorithm>

#include "platform/store/PrefStore.h"

WonLevel RecordWonLevel(const LevelRecords& records, int level) {
    engine::PrefStore& store = engine::PrefStore::Main();
    WonLevel won;
    // With 10 levels, winning 8 gives 9; winning 9 also gives 9, though the unlocked level becomes
    // 10.
    won.nextLevel = std::clamp(level + 1, 0, std::max(records.totalLevels - 1, 0));
    if (level == store.GetInt(records.unlockedLevelKey, 0)) {
        store.DeleteKey(records.levelProgressKey);
        store.SetInt(records.unlockedLevelKey, level + 1);
        won.unlocked = true;
    }
    store.SetInt(records.currentLevelKey, won.nextLevel);
    won.saved = store.Save();
    return won;
}
