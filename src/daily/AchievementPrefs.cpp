/*
 * Reads and writes three counters through an in-memory copy, so each is fetched from the player
 * prefs once until the caches are reset.
 */
#include "daily/AchievementPrefs.h"

#include "data/CPlayerPrefs.h"
#include "platform/store/PrefStore.h"

namespace {

int Cached(int& cache, const char* key) {
    // -1 marks a value not read yet; a missing key is cached as 0, so it is not looked up again.
    if (cache == -1)
        cache = CPlayerPrefs::GetInt(key, 0);
    return cache;
}

void Store(int& cache, const char* key, int value) {
    // The cache changes along with the store, so a later read gets the new count without a fetch.
    cache = value;
    CPlayerPrefs::SetInt(key, value);
}

}  // namespace

int AchievementPrefs::DailySpinCount() {
    return Cached(_dailySpin, kDailySpinKey);
}
void AchievementPrefs::SetDailySpinCount(int value) {
    Store(_dailySpin, kDailySpinKey, value);
}
int AchievementPrefs::DailyChallengeCount() {
    return Cached(_dailyChallenge, kDailyChallengeKey);
}
void AchievementPrefs::SetDailyChallengeCount(int value) {
    Store(_dailyChallenge, kDailyChallengeKey, value);
}
int AchievementPrefs::FreeCoinCount() {
    return Cached(_freeCoin, kFreeCoinKey);
}
void AchievementPrefs::SetFreeCoinCount(int value) {
    Store(_freeCoin, kFreeCoinKey, value);
}

void AchievementPrefs::ResetCache() {
    _dailySpin = _dailyChallenge = _freeCoin = -1;
}

namespace {
// A new main store: the cached values were the old store's.
[[maybe_unused]] const bool kForgetsOnInstall =
    (engine::PrefStore::OnInstall(&AchievementPrefs::ResetCache), true);
}  // namespace
