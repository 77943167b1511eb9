// The save file keeps every value exactly as the store holds it.
#include "platform/store/SaveFile.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::PrefEntry;

TEST(SaveFile, EveryTypeComesBackExactly) {
    // The ends of the int range, floats that a short decimal would round, an empty string, and
    // text with quotes, a backslash, a line break and characters beyond ASCII. A key may hold
    // spaces.
    const std::vector<PrefEntry> entries = {
        {"a", INT_MIN},
        {"b", INT_MAX},
        {"c", 0.1f},
        {"d", -3.4e38f},
        {"e", std::string("")},
        {"f", std::string("AwIAAw==|ab|xyz \"kutip\" \\ garis\nbaru, ÉÑ, 😀")},
        {"kunci dengan spasi", 7},
    };
    auto text = engine::SaveFile::Write(entries);
    ASSERT_TRUE(text.ok());
    auto back = engine::SaveFile::Read(text.value());
    ASSERT_TRUE(back.ok()) << back.error();
    ASSERT_EQ(back.value().size(), entries.size());
    // Compared by index, so the order of the entries must survive as well.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(back.value()[i].key, entries[i].key);
        EXPECT_EQ(back.value()[i].value, entries[i].value) << entries[i].key;
    }
    EXPECT_TRUE(engine::SaveFile::Read(engine::SaveFile::Write({}).value()).ok())
        << "an empty store is a save";
}

TEST(SaveFile, TextThatIsNotUtf8IsRefusedAtExportNamingItsKey) {
    // Four ways to break UTF-8: a byte that it does not use, a sequence cut short, an overlong
    // form, and an encoded surrogate.
    for (const char* bad : {"\xff", "ab\xc3", "\xc0\xaf", "\xed\xa0\x80"}) {
        auto text = engine::SaveFile::Write({{"extra_words_3", std::string(bad)}});
        ASSERT_FALSE(text.ok()) << bad;
        EXPECT_NE(text.error().find("extra_words_3"), std::string::npos);
    }
}

}  // namespace
