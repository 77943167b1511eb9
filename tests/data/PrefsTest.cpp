/*
 * Covers the main game's saved state: the exact keys and stored forms, the cached values, and the
 * repair of levels at start. Setters write both the cache and the store, so raw store access shows
 * what was really saved. Raw writes imitate an older or damaged save and are reliably seen only
 * after FetchSavedDataToVariable, which rereads the cached values, or after ResetCache, which
 * makes the next getter read the store. RecordWonLevel moves both levels on together and decides
 * whether the saved boxes are kept.
 */
#include "data/Prefs.h"

#include "StoreFixture.h"
#include "platform/Log.h"

using PrefsTest = StoreFixture;

TEST_F(PrefsTest, FreshInstallDefaults) {
    EXPECT_EQ(Prefs::CurrentLevel(), 0);
    EXPECT_EQ(Prefs::UnlockedLevel(), 0);
    EXPECT_TRUE(Prefs::IsLastLevel());
    // The mode is the one number here whose default is not 0.
    EXPECT_EQ(Prefs::CurrentMode(), 1);
    EXPECT_FALSE(Prefs::ReferrerSent());
    EXPECT_EQ(Prefs::GetNumHint(4), 0);
    EXPECT_TRUE(Prefs::GetPanWordIndexes(4).empty());
    EXPECT_TRUE(Prefs::LevelProgress().empty());
    EXPECT_TRUE(Prefs::GetExtraWords(4).empty());
    EXPECT_EQ(Prefs::ExtraProgress(), 0);
    EXPECT_EQ(Prefs::TotalExtraAdded(), 0);
    EXPECT_TRUE(Store().Entries().empty());  // reading writes nothing
}

TEST_F(PrefsTest, KeysAndStoredForms) {
    Prefs::SetCurrentLevel(12);
    Prefs::SetUnlockedLevel(14);
    Prefs::SetCurrentMode(2);
    Prefs::SetReferrerSent(true);
    Prefs::AddToNumHint(7);
    // The second call adds to the stored count, so the entry expected below is 2.
    Prefs::AddToNumHint(7);
    Prefs::SetPanWordIndexes(7, {3, 1, 0, 2});
    Prefs::SetLevelProgress({"11111", "0010"});
    Prefs::SetExtraWords(7, {"ABA", "BAK"});
    Prefs::SetExtraProgress(4);
    Prefs::SetTotalExtraAdded(30);
    // Both array headers begin with the kind byte 3: "AwUE" goes on with the lengths 5 and 4,
    // "AwMD" with 3 and 3. That is how "ABABAK" splits into "ABA" and "BAK".
    const std::pair<const char*, engine::PrefValue> expected[] = {
        {"current_level", 12},
        {"unlocked_level", 14},
        {"current_mode", 2},
        {"REFERRER_SENT", 1},
        {"numhint_used_7", 2},
        {"pan_word_indexes_v2_7", std::string("3|1|0|2")},
        {"level_progress", std::string("AwUE|111110010")},
        {"extra_words_7", std::string("AwMD|ABABAK")},
        {"extra_progress", 4},
        {"total_extra_added", 30},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Store().Get(key), value) << key;
    // The entry count shows that the setters left no key besides those listed.
    EXPECT_EQ(Store().Entries().size(), std::size(expected));
    EXPECT_EQ(Prefs::GetPanWordIndexes(7), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(Prefs::LevelProgress(), (std::vector<std::string>{"11111", "0010"}));
    EXPECT_EQ(Prefs::GetExtraWords(7), (std::vector<std::string>{"ABA", "BAK"}));
    EXPECT_FALSE(Prefs::IsLastLevel());
}

TEST_F(PrefsTest, ReferrerSentOnlyWhenOne) {
    // Only exactly 1 means sent; a 2 does not pass as true.
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, false}, {0, false}, {1, true}, {2, false}};
    for (const auto& [stored, sent] : cases) {
        // Removes the previous case's value, so that the case without a stored value really meets
        // a missing key.
        Store().DeleteKey("REFERRER_SENT");
        if (stored)
            Store().SetInt("REFERRER_SENT", *stored);
        // The value is checked along both ways into the cache: first read on demand by the getter,
        // then loaded by the fetch.
        Prefs::ResetCache();
        EXPECT_EQ(Prefs::ReferrerSent(), sent);
        Prefs::FetchSavedDataToVariable();
        EXPECT_EQ(Prefs::ReferrerSent(), sent);
    }
}

TEST_F(PrefsTest, CachedValuesAreReadOnceUntilFetched) {
    // The fetch caps the current level at the unlocked one, so 9 has to be unlocked for the later
    // current level 9 to survive.
    Store().SetInt("unlocked_level", 9);
    Store().SetInt("current_level", 5);
    EXPECT_EQ(Prefs::CurrentLevel(), 5);
    Store().SetInt("current_level", 9);  // a raw write behind the cache
    EXPECT_EQ(Prefs::CurrentLevel(), 5);
    Prefs::FetchSavedDataToVariable();
    EXPECT_EQ(Prefs::CurrentLevel(), 9);
    Prefs::SetCurrentLevel(3);
    // The setter updates the cache as well as the store, so no fetch is needed to see the 3.
    EXPECT_EQ(Prefs::CurrentLevel(), 3);
    EXPECT_EQ(Store().GetInt("current_level"), 3);
}

TEST_F(PrefsTest, PlainCountersAreNotEnciphered) {
    // The extra-word counters go through the facade with the cipher off: engine ints.
    Prefs::SetExtraProgress(2);
    EXPECT_EQ(Store().Get("extra_progress"), engine::PrefValue(2));
    Store().SetString("pan_word_indexes_v2_3", "2||x|1|");
    // The empty piece and "x" both drop out, leaving 2 and 1 in their stored order.
    EXPECT_EQ(Prefs::GetPanWordIndexes(3), (std::vector<int>{2, 1}));
}

TEST_F(PrefsTest, StoredLevelsOutsideTheGamesLevelsAreClampedAtStartWithALogLine) {
    struct Case {
        int current, unlocked;  // as stored
        int currentRead, unlockedRead;
    };
    // The unlocked level is brought into 0 to 900 first in effect, then the current level into 0
    // to the smaller of that and 899. So 900 with 900 reads 899, 501 with 3 reads 3, and
    // 2147483647 with -7 reads 0, because -7 has become 0.
    const Case cases[] = {
        {900, 900, 899, 900},
        {2147483647, 900, 899, 900},
        {-1, 900, 0, 900},
        {899, 900, 899, 900},
        {0, 901, 0, 900},
        {0, -7, 0, 0},
        // The current level is one the player unlocked: a store that says otherwise opens no locked level.
        {501, 3, 3, 3},
        {4, 3, 3, 3},
        {3, 3, 3, 3},
        {2147483647, -7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("current " + std::to_string(c.current) + ", unlocked " + std::to_string(c.unlocked));
        Store().SetInt("current_level", c.current);
        Store().SetInt("unlocked_level", c.unlocked);
        engine::LogCapture log;
        Prefs::FetchSavedDataToVariable();
        EXPECT_EQ(Prefs::CurrentLevel(), c.currentRead);
        EXPECT_EQ(Prefs::UnlockedLevel(), c.unlockedRead);
        EXPECT_EQ(Store().GetInt("current_level"), c.currentRead) << "the clamped level is what gets saved";
        EXPECT_EQ(Store().GetInt("unlocked_level"), c.unlockedRead);
        // The log line is expected exactly when a level was changed; a valid pair such as 899 with
        // 900 must stay silent.
        EXPECT_EQ(log.Contains("outside"), c.current != c.currentRead || c.unlocked != c.unlockedRead)
            << log.Text();
    }
}

TEST_F(PrefsTest, AWonLevelIsRecordedInOneSaveAndOnlyTheNewestUnlocks) {
    struct Case {
        const char* name;
        int current, unlocked, won;
        int currentAfter, unlockedAfter;
        bool boxesKept;
    };
    // Winning the newest level, 4 of 4, moves both levels to 5. Replaying 2 with 6 unlocked moves
    // only the current level, to 3. After the last level, 899, there is none to move to, so the
    // current level stays while the unlocked one becomes 900.
    const Case cases[] = {
        {"newest", 4, 4, 4, 5, 5, false},
        {"replay", 2, 6, 2, 3, 6, true},
        {"the last level", 899, 899, 899, 899, 900, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetCurrentLevel(c.current);
        Prefs::SetUnlockedLevel(c.unlocked);
        // Saved again for each case, since a win on the newest level deletes the entry.
        Prefs::SetLevelProgress({"101", "01"});
        EXPECT_TRUE(Prefs::RecordWonLevel(c.won));
        EXPECT_EQ(Prefs::CurrentLevel(), c.currentAfter);
        EXPECT_EQ(Prefs::UnlockedLevel(), c.unlockedAfter);
        EXPECT_EQ(Store().GetInt("current_level"), c.currentAfter);
        EXPECT_EQ(Store().GetInt("unlocked_level"), c.unlockedAfter);
        // The boxes belong to the newest level. A replay must not delete them, or the player would
        // lose progress on a level still unfinished.
        EXPECT_EQ(Store().HasKey("level_progress"), c.boxesKept)
            << "the newest level's boxes, not a replay's";
    }
}
