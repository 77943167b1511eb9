/*
 * Gives the rest of the game typed access to saved progress, hiding which storage route a value
 * takes. Plain integers and the per-level help counts go to the main store, while saved boxes and
 * extra words pass through CryptoPlayerPrefsX and the extra-word counters through CPlayerPrefs.
 * The cached integers are filled on first use or by FetchSavedDataToVariable, and must be read
 * again after anything else writes their keys. The setters here do not save; only RecordWonLevel
 * does.
 */
#include "data/Prefs.h"

#include <algorithm>

#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/Const.h"
#include "data/CryptoPlayerPrefsX.h"
#include "data/LevelRange.h"
#include "data/WonLevel.h"
#include "platform/store/PrefStore.h"

namespace {

engine::PrefStore& Engine() {
    return engine::PrefStore::Main();
}

// In the cache, -1 means "not read yet", so a value or default of -1 is looked up again on every
// call.
int Cached(int& cache, const char* key, int defaultValue) {
    if (cache == -1)
        cache = Engine().GetInt(key, defaultValue);
    return cache;
}

void Store(int& cache, const char* key, int value) {
    cache = value;
    Engine().SetInt(key, value);
}

// Level 12 under "numhint_used_" gives "numhint_used_12". Getter, setter and delete must build the
// same key.
std::string Key(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

}  // namespace

int Prefs::CurrentLevel() {
    return Cached(_currentLevel, "current_level", 0);
}

void Prefs::SetCurrentLevel(int value) {
    Store(_currentLevel, "current_level", value);
}

int Prefs::UnlockedLevel() {
    return Cached(_unlockedLevel, "unlocked_level", 0);
}

void Prefs::SetUnlockedLevel(int value) {
    Store(_unlockedLevel, "unlocked_level", value);
}

int Prefs::CurrentMode() {
    return Cached(_currentMode, "current_mode", 1);
}

void Prefs::SetCurrentMode(int value) {
    Store(_currentMode, "current_mode", value);
}

bool Prefs::ReferrerSent() {
    // An absent entry yields -1, which counts as not sent and leaves the cache unfilled.
    return Cached(_referrerSent, "REFERRER_SENT", -1) == 1;
}

void Prefs::SetReferrerSent(bool value) {
    Store(_referrerSent, "REFERRER_SENT", value ? 1 : 0);
}

void Prefs::FetchSavedDataToVariable() {
    // The default here is 0, so an absent entry is cached and later calls skip the store.
    _referrerSent = Engine().GetInt("REFERRER_SENT", 0);
    _currentMode = Engine().GetInt("current_mode", 1);
    // Every level won is one past the last level; a current level is always one that exists and is
    // unlocked (a store that says otherwise would open a locked level).
    _unlockedLevel = LevelRange::ClampStored("unlocked_level", 0, Const::TOTAL_LEVEL);
    // Runs after the unlocked level is clamped, because that is its upper bound. With 100 levels
    // all won, unlocked is 100 but current stops at 99.
    _currentLevel =
        LevelRange::ClampStored("current_level", 0, std::min(_unlockedLevel, Const::TOTAL_LEVEL - 1));
}

bool Prefs::RecordWonLevel(int level) {
    // The leading :: selects the free function; unqualified, the name would find this member
    // instead.
    WonLevel won =
        ::RecordWonLevel({"current_level", "unlocked_level", "level_progress", Const::TOTAL_LEVEL}, level);
    // The free function wrote straight to the store, so both caches are refreshed here even when
    // the save failed.
    _currentLevel = Engine().GetInt("current_level", 0);
    _unlockedLevel = Engine().GetInt("unlocked_level", 0);
    return won.saved;
}

void Prefs::ResetCache() {
    _currentMode = _unlockedLevel = _currentLevel = _referrerSent = -1;
}

namespace {
// A new main store: the cached values were the old store's.
[[maybe_unused]] const bool kForgetsOnInstall = (engine::PrefStore::OnInstall(&Prefs::ResetCache), true);
}  // namespace

int Prefs::GetNumHint(int level) {
    return Engine().GetInt(Key("numhint_used_", level), 0);
}

void Prefs::AddToNumHint(int level) {
    Engine().SetInt(Key("numhint_used_", level), CUtils::OneMore(GetNumHint(level)));
}

int Prefs::GetNumPick(int level) {
    return Engine().GetInt(Key("numpick_used_", level), 0);
}

void Prefs::AddToNumPick(int level) {
    Engine().SetInt(Key("numpick_used_", level), CUtils::OneMore(GetNumPick(level)));
}

void Prefs::ClearHelpUsed(int level) {
    Engine().DeleteKey(Key("numhint_used_", level));
    Engine().DeleteKey(Key("numpick_used_", level));
}

std::vector<int> Prefs::GetPanWordIndexes(int level) {
    // The '|' separator must match the one in SetPanWordIndexes.
    return CUtils::BuildIntListFromString(Engine().GetString(Key("pan_word_indexes_v2_", level), ""), '|');
}

void Prefs::SetPanWordIndexes(int level, const std::vector<int>& indexes) {
    Engine().SetString(Key("pan_word_indexes_v2_", level), CUtils::BuildStringFromCollection(indexes, '|'));
}

std::vector<std::string> Prefs::LevelProgress() {
    // One key serves the whole mode, with no level number in it; RecordWonLevel deletes it when
    // the newest level is won.
    return CryptoPlayerPrefsX::GetStringArray("level_progress");
}

void Prefs::SetLevelProgress(const std::vector<std::string>& value) {
    CryptoPlayerPrefsX::SetStringArray("level_progress", value);
}

std::vector<std::string> Prefs::GetExtraWords(int level) {
    return CryptoPlayerPrefsX::GetStringArray(Key("extra_words_", level));
}

void Prefs::SetExtraWords(int level, const std::vector<std::string>& extraWords) {
    CryptoPlayerPrefsX::SetStringArray(Key("extra_words_", level), extraWords);
}

int Prefs::ExtraProgress() {
    return CPlayerPrefs::GetInt("extra_progress", 0);
}

void Prefs::SetExtraProgress(int value) {
    CPlayerPrefs::SetInt("extra_progress", value);
}

int Prefs::TotalExtraAdded() {
    return CPlayerPrefs::GetInt("total_extra_added", 0);
}

void Prefs::SetTotalExtraAdded(int value) {
    CPlayerPrefs::SetInt("total_extra_added", value);
}
