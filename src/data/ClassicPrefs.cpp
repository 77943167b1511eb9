/*
 * Stores the TTS mode's progress under "classic_" keys in the engine's store, some of them per
 * level. The current and unlocked levels are kept in two static ints that are filled on first read
 * and written through by their setters. The cache is dropped when a new main store is installed,
 * so it must be refilled whenever those two keys change by another route. The setters here call no
 * Save themselves.
 */
#include "data/ClassicPrefs.h"

#include <algorithm>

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

// Level 12 under "classic_numhint_used_" becomes "classic_numhint_used_12".
std::string Key(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

}  // namespace

int ClassicPrefs::CurrentLevel() {
    // -1 marks a value not read yet; levels start at 0, so it cannot be mistaken for one.
    if (_currentLevel == -1)
        _currentLevel = Engine().GetInt("classic_current_level", 0);
    return _currentLevel;
}

void ClassicPrefs::SetCurrentLevel(int value) {
    _currentLevel = value;
    Engine().SetInt("classic_current_level", value);
}

int ClassicPrefs::UnlockedLevel() {
    if (_unlockedLevel == -1)
        _unlockedLevel = Engine().GetInt("classic_unlocked_level", 0);
    return _unlockedLevel;
}

void ClassicPrefs::SetUnlockedLevel(int value) {
    _unlockedLevel = value;
    Engine().SetInt("classic_unlocked_level", value);
}

void ClassicPrefs::FetchSavedDataToVariable() {
    // As in the word-wheel mode: the current level is one that exists and is unlocked.
    _unlockedLevel = LevelRange::ClampStored("classic_unlocked_level", 0, Const::CLASSIC_TOTAL_LEVEL);
    // Clamped second because its upper bound is the unlocked level just read. Unlocked may reach
    // 300, one past the last level, while current stops at 299; with 5 unlocked, current is at
    // most 5.
    _currentLevel = LevelRange::ClampStored("classic_current_level", 0,
                                            std::min(_unlockedLevel, Const::CLASSIC_TOTAL_LEVEL - 1));
}

bool ClassicPrefs::RecordWonLevel(int level) {
    // The leading :: picks the free function; without it the name would find this member.
    WonLevel won = ::RecordWonLevel({"classic_current_level", "classic_unlocked_level",
                                     "classic_level_progress", Const::CLASSIC_TOTAL_LEVEL},
                                    level);
    // The free function is given the store keys and not the cached ints, so both are read again,
    // also when the save failed.
    _currentLevel = Engine().GetInt("classic_current_level", 0);
    _unlockedLevel = Engine().GetInt("classic_unlocked_level", 0);
    return won.saved;
}

void ClassicPrefs::ResetCache() {
    _currentLevel = _unlockedLevel = -1;
}

namespace {
// A new main store: the cached values were the old store's.
[[maybe_unused]] const bool kForgetsOnInstall =
    (engine::PrefStore::OnInstall(&ClassicPrefs::ResetCache), true);
}  // namespace

std::vector<std::string> ClassicPrefs::LevelProgress() {
    return CryptoPlayerPrefsX::GetStringArray("classic_level_progress");
}

// An empty `value` is refused by SetStringArray, which leaves the earlier progress stored.
void ClassicPrefs::SetLevelProgress(const std::vector<std::string>& value) {
    CryptoPlayerPrefsX::SetStringArray("classic_level_progress", value);
}

int ClassicPrefs::GetNumHint(int level) {
    return Engine().GetInt(Key("classic_numhint_used_", level), 0);
}

void ClassicPrefs::AddToNumHint(int level) {
    // OneMore stops at INT_MAX, so a damaged count cannot wrap to a negative one.
    Engine().SetInt(Key("classic_numhint_used_", level), CUtils::OneMore(GetNumHint(level)));
}

std::vector<int> ClassicPrefs::GetPanWordIndexes(int level) {
    return CUtils::BuildIntListFromString(Engine().GetString(Key("classic_pan_word_indexes_v2_", level), ""),
                                          '|');
}

void ClassicPrefs::SetPanWordIndexes(int level, const std::vector<int>& indexes) {
    Engine().SetString(Key("classic_pan_word_indexes_v2_", level),
                       CUtils::BuildStringFromCollection(indexes, '|'));
}
