/*
 * Exercises the classic mode's saved state from both sides: some tests write through ClassicPrefs
 * and inspect the raw store, others plant raw entries and read them through ClassicPrefs. The
 * current and unlocked level are cached, so a raw write behind a filled cache shows only after
 * FetchSavedDataToVariable or ResetCache. The fetch also clamps levels that are out of range and
 * writes the result back.
 */
#include "data/ClassicPrefs.h"

#include "data/StoreFixture.h"
#include "platform/Log.h"

class ClassicPrefsTest : public StoreFixture {};

TEST_F(ClassicPrefsTest, FreshInstallDefaults) {
    EXPECT_EQ(ClassicPrefs::CurrentLevel(), 0);
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 0);
    // Current and unlocked level are both 0 here, which counts as being on the last level; 2 with
    // 5 unlocked, in the next test, does not.
    EXPECT_TRUE(ClassicPrefs::IsLastLevel());
    EXPECT_TRUE(ClassicPrefs::LevelProgress().empty());
    EXPECT_EQ(ClassicPrefs::GetNumHint(0), 0);
    EXPECT_TRUE(ClassicPrefs::GetPanWordIndexes(0).empty());
    EXPECT_TRUE(Store().Entries().empty());
}

TEST_F(ClassicPrefsTest, KeysAndStoredForms) {
    ClassicPrefs::SetCurrentLevel(2);
    ClassicPrefs::SetUnlockedLevel(5);
    ClassicPrefs::AddToNumHint(2);
    ClassicPrefs::SetPanWordIndexes(2, {3, 0, 2, 1});
    // An empty list is stored as an empty string under its key, so the entry exists but reads back
    // as no indexes.
    ClassicPrefs::SetPanWordIndexes(3, {});
    ClassicPrefs::SetLevelProgress({"0100", "100"});
    // "AwQD" is Base64 for the bytes 3, 4, 3: the array kind, then the lengths of "0100" and
    // "100". The texts are joined without separators, so only those lengths tell where to cut.
    const std::pair<const char*, engine::PrefValue> expected[] = {
        {"classic_current_level", 2},
        {"classic_unlocked_level", 5},
        {"classic_numhint_used_2", 1},
        {"classic_pan_word_indexes_v2_2", std::string("3|0|2|1")},
        {"classic_pan_word_indexes_v2_3", std::string("")},
        {"classic_level_progress", std::string("AwQD|0100100")},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Store().Get(key), value) << key;
    EXPECT_EQ(ClassicPrefs::LevelProgress(), (std::vector<std::string>{"0100", "100"}));
    EXPECT_EQ(ClassicPrefs::GetPanWordIndexes(2), (std::vector<int>{3, 0, 2, 1}));
    EXPECT_TRUE(ClassicPrefs::GetPanWordIndexes(3).empty());
    EXPECT_FALSE(ClassicPrefs::IsLastLevel());
}

TEST_F(ClassicPrefsTest, StoredListsWithEmptyOrBadPartsReadWithoutThem) {
    Store().SetString("classic_pan_word_indexes_v2_1", "|3||0|2|1|");
    EXPECT_EQ(ClassicPrefs::GetPanWordIndexes(1), (std::vector<int>{3, 0, 2, 1}));
    engine::LogCapture log;
    Store().SetString("classic_pan_word_indexes_v2_1", "3|x|1");
    // Dropping "x" shortens the list, so the 1 moves from position 2 to position 1.
    EXPECT_EQ(ClassicPrefs::GetPanWordIndexes(1), (std::vector<int>{3, 1}));
}

TEST_F(ClassicPrefsTest, CachesAreReadOnlyWhileUnset) {
    // The unlocked level has to be at least 4, or the fetch would clamp the current level below
    // the value expected here.
    Store().SetInt("classic_unlocked_level", 8);
    Store().SetInt("classic_current_level", 4);
    ClassicPrefs::FetchSavedDataToVariable();
    Store().SetInt("classic_unlocked_level", 99);
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 8);
    EXPECT_EQ(ClassicPrefs::CurrentLevel(), 4);
    ClassicPrefs::ResetCache();
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 99);
}

TEST_F(ClassicPrefsTest, UnreadableProgressReadsEmptyAndIsKept) {
    // The kind and a single length already take four Base64 characters, so a "|" at index 2 cannot
    // end a valid header.
    Store().SetString("classic_level_progress", "Aw|01");
    engine::LogCapture log;
    EXPECT_TRUE(ClassicPrefs::LevelProgress().empty());
    EXPECT_TRUE(log.Contains("Corrupt preference file for classic_level_progress"));
    EXPECT_EQ(Store().GetString("classic_level_progress"), "Aw|01");
}

TEST_F(ClassicPrefsTest, AWonTtsLevelIsRecordedInOneSaveAndStoredLevelsAreClamped) {
    ClassicPrefs::SetCurrentLevel(7);
    ClassicPrefs::SetUnlockedLevel(7);
    ClassicPrefs::SetLevelProgress({"11", "1"});
    Store().SetInt("level_progress", 1);  // the word wheel's boxes are not the TTS level's
    EXPECT_TRUE(ClassicPrefs::RecordWonLevel(7));
    EXPECT_EQ(Store().GetInt("classic_current_level"), 8);
    EXPECT_EQ(Store().GetInt("classic_unlocked_level"), 8);
    // Level 7 was the newest one, so its saved boxes go with the win and level 8 starts without
    // them.
    EXPECT_FALSE(Store().HasKey("classic_level_progress"));
    EXPECT_TRUE(Store().HasKey("level_progress"));
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 8);

    // Playable levels run from 0 to 299. The unlocked level may be one higher, 300, once the last
    // one is won; the current level may not.
    Store().SetInt("classic_current_level", 300);
    Store().SetInt("classic_unlocked_level", 300);
    ClassicPrefs::FetchSavedDataToVariable();
    EXPECT_EQ(ClassicPrefs::CurrentLevel(), 299);
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 300);

    // A current level past the unlocked one would open a locked level.
    Store().SetInt("classic_current_level", 250);
    Store().SetInt("classic_unlocked_level", -3);
    // The current level is capped by the corrected unlocked level: -3 becomes 0, and so 250
    // becomes 0 as well.
    ClassicPrefs::FetchSavedDataToVariable();
    EXPECT_EQ(ClassicPrefs::CurrentLevel(), 0);
    EXPECT_EQ(ClassicPrefs::UnlockedLevel(), 0);
    EXPECT_EQ(Store().GetInt("classic_current_level"), 0);
}
