/*
 * Checks that delimited text splits into strings or integers and joins back again, with a bad
 * piece costing only itself and not the whole list.
 */
#include "data/CUtils.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

TEST(CUtilsListCodec, SplitsSkippingEmptyPieces) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    // Only empty pieces go. A space counts as content, so "|a||b |" gives "a" and "b " untrimmed.
    const Case cases[] = {
        {"", {}}, {"|", {}}, {"ABC|ABD|", {"ABC", "ABD"}}, {"|a||b |", {"a", "b "}}, {"kata", {"kata"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUtils::BuildListFromString(c.text, '|'), c.pieces) << c.text;
    }
}

TEST(CUtilsListCodec, IntegersRoundTrip) {
    std::vector<int> list{3, 0, 2, 1};
    EXPECT_EQ(CUtils::BuildStringFromCollection(list, '|'), "3|0|2|1");
    EXPECT_EQ(CUtils::BuildIntListFromString("3|0|2|1", '|'), list);
    EXPECT_EQ(CUtils::BuildIntListFromString("1||2", '|'), (std::vector<int>{1, 2}));
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{}, '|'), "");
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{-4}, '|'), "-4");
}

TEST(CUtilsListCodec, NonNumericPiecesAreSkippedAndLogged) {
    engine::LogCapture log;
    // A piece must be an int from end to end: "3a" fails on its tail, and 99999999999 is above
    // 2147483647.
    EXPECT_EQ(CUtils::BuildIntListFromString("1|x|2|3a|99999999999", '|'), (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("\"x\""));
    EXPECT_TRUE(log.Contains("\"99999999999\""));
}
