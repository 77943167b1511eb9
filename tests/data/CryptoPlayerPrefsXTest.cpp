/*
 * Pins the text form of a stored string array: a Base64 header, a "|", then all entries joined.
 * The header holds the kind byte 3 and one length byte for each entry. A write that does not fit
 * this form is refused and leaves the old entry in place. A failed read logs its reason, returns
 * an empty array and leaves the stored value as it was.
 */
#include "data/CryptoPlayerPrefsX.h"

#include "StoreFixture.h"
#include "platform/Log.h"

using CryptoPlayerPrefsXTest = StoreFixture;
using Strings = std::vector<std::string>;

TEST_F(CryptoPlayerPrefsXTest, StoredFormExamples) {
    struct Case {
        Strings entries;
        std::string stored;
    };
    // The first header is the bytes 3, 2, 0, 3, so "abxyz" is cut after 2, 0 and 3 units into
    // "ab", "" and "xyz". The zero length is what preserves the empty entry.
    const Case cases[] = {
        {{"ab", "", "xyz"}, "AwIAAw==|abxyz"},
        {{""}, "AwA=|"},
        {{"11111", "0010"}, "AwUE|111110010"},
        {{"a|b", "|"}, "AwMB|a|b|"},  // only the first "|" separates the header
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(CryptoPlayerPrefsX::SetStringArray("arr", c.entries));
        EXPECT_EQ(Store().GetString("arr"), c.stored);
        EXPECT_EQ(CryptoPlayerPrefsX::GetStringArray("arr"), c.entries) << c.stored;
    }
}

TEST_F(CryptoPlayerPrefsXTest, LengthsCountUtf16CodeUnits) {
    // "é" is one code unit, the emoji two; offsets in the stored text count the same way.
    Strings entries{"k\xc3\xa9", "\xf0\x9f\x98\x80", "z"};
    // In code units the lengths are 2, 2 and 1. Counted as UTF-8 bytes they would be 3, 4 and 1,
    // which gives a different header.
    ASSERT_TRUE(CryptoPlayerPrefsX::SetStringArray("arr", entries));
    EXPECT_EQ(Store().GetString("arr"), "AwICAQ==|k\xc3\xa9\xf0\x9f\x98\x80z");
    EXPECT_EQ(CryptoPlayerPrefsX::GetStringArray("arr"), entries);
}

TEST_F(CryptoPlayerPrefsXTest, EntryLimitIs255CodeUnits) {
    // A length has one byte in the header, so 255 is the largest that fits.
    Strings longest{std::string(255, 'a'), "b"};
    ASSERT_TRUE(CryptoPlayerPrefsX::SetStringArray("arr", longest));
    EXPECT_EQ(CryptoPlayerPrefsX::GetStringArray("arr"), longest);
    engine::LogCapture log;
    // One entry that is too long refuses the whole array; the valid "x" is not stored on its own.
    EXPECT_FALSE(CryptoPlayerPrefsX::SetStringArray("arr", {"x", std::string(256, 'a')}));
    EXPECT_TRUE(log.Contains("Strings cannot be longer than 255 characters when setting arr"));
    EXPECT_EQ(CryptoPlayerPrefsX::GetStringArray("arr"), longest);  // the refused write left the old entry
    Strings emoji(1, "");
    for (int i = 0; i < 128; ++i)
        emoji[0] += "\xf0\x9f\x98\x80";  // 256 code units in 128 characters
    EXPECT_FALSE(CryptoPlayerPrefsX::SetStringArray("arr", emoji));
}

TEST_F(CryptoPlayerPrefsXTest, EmptyArrayIsRefusedAndTheOldEntryKept) {
    ASSERT_TRUE(CryptoPlayerPrefsX::SetStringArray("arr", {"old"}));
    engine::LogCapture log;
    EXPECT_FALSE(CryptoPlayerPrefsX::SetStringArray("arr", {}));
    EXPECT_TRUE(log.Contains("The string array cannot have 0 entries when setting arr"));
    EXPECT_EQ(CryptoPlayerPrefsX::GetStringArray("arr"), Strings{"old"});
}

TEST_F(CryptoPlayerPrefsXTest, UnreadableArraysReadEmptyWithTheErrorAndStayStored) {
    struct Case {
        // Typed as PrefValue so that a case can plant an engine int as well as text.
        engine::PrefValue stored;
        const char* logged;
    };
    // The short-entries header promises 2 + 0 + 3 = 5 units, but "abxy" has 4.
    const Case cases[] = {
        {std::string("Aw|ab"), "Corrupt preference file for arr"},  // first "|" at index 2
        {std::string("no separator"), "Corrupt preference file for arr"},
        {std::string(""), "Corrupt preference file for arr"},
        {std::string("Aw*=|ab"), "Corrupt preference file for arr"},  // header not Base64
        {std::string("AQID|abc"), "arr is not a string array"},       // kind 1, not 3
        {std::string("AwIAAw==|abxy"),
         "Corrupt preference file for arr"},     // entries shorter than the header says
        {7, "Corrupt preference file for arr"},  // an engine int
    };
    for (const auto& c : cases) {
        Store().Set("arr", c.stored);
        EXPECT_FALSE(CryptoPlayerPrefsX::TryGetStringArray("arr").ok());
        // Capturing starts after the Try call, so the message found below comes from
        // GetStringArray itself.
        engine::LogCapture log;
        EXPECT_TRUE(CryptoPlayerPrefsX::GetStringArray("arr").empty());
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_EQ(Store().Get("arr"), c.stored);
    }
    // A missing key reads as an empty array, like an unreadable one.
    EXPECT_TRUE(CryptoPlayerPrefsX::GetStringArray("absent").empty());
    // A write replaces the unreadable entry.
    ASSERT_TRUE(CryptoPlayerPrefsX::SetStringArray("arr", {"10"}));
    EXPECT_EQ(CryptoPlayerPrefsX::GetStringArray("arr"), Strings{"10"});
}
