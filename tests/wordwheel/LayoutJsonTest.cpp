/*
 * Checks LayoutToJson from two sides: the parsed output of a generated layout is compared entry by
 * entry with that layout in both reading directions, and a hand-made layout is compared as exact
 * text, which also pins the key order and the spacing.
 */
#include "wordwheel/LayoutJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "wordwheel/CrosswordGenerator.h"

TEST(LayoutJson, MatchesTheGeneratorInPlacementOrder) {
    for (bool rtl : {false, true}) {
        CrosswordGenerator generator;
        generator.RTL = rtl;
        generator.SetWords({"TUA", "SATU", "SATUAN", "XYZ"});
        auto layout = generator.Generate();
        // XYZ shares no letter with the other words, so it cannot cross them and three of the four
        // are placed.
        ASSERT_EQ(layout.size(), 3u);

        auto parsed = nlohmann::json::parse(LayoutToJson(layout));
        ASSERT_TRUE(parsed.is_array());
        ASSERT_EQ(parsed.size(), layout.size());
        for (size_t i = 0; i < layout.size(); ++i) {
            EXPECT_EQ(parsed[i]["word"], layout[i].word);
            EXPECT_EQ(parsed[i]["x"], layout[i].position.x);
            EXPECT_EQ(parsed[i]["y"], layout[i].position.y);
            EXPECT_EQ(parsed[i]["horizontal"], layout[i].horizontal);
        }
    }
}

TEST(LayoutJson, ExactText) {
    std::vector<CrossedWord> layout = {{Position(0, 0), "KATA", true, "", ""},
                                       {Position(2, 1), "ATAP", false, "", ""}};
    EXPECT_EQ(LayoutToJson(layout), R"([{"word":"KATA","x":0,"y":0,"horizontal":true},)"
                                    R"({"word":"ATAP","x":2,"y":1,"horizontal":false}])");
    EXPECT_EQ(LayoutToJson({}), "[]");
}
