#include "wordwheel/GameLevel.h"

#include <gtest/gtest.h>

#include "data/CUtils.h"
#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "wordwheel/Utils.h"

namespace {

class LevelAssets : public ::testing::Test {
  protected:
    void SetUp() override { engine::Assets::SetRoot(SARUMPA_TEST_SOURCE_DIR "/tests/wordwheel/fixtures"); }
    void TearDown() override { engine::Assets::SetRoot(""); }
};

}  // namespace

TEST_F(LevelAssets, LevelZeroLoads) {
    EXPECT_EQ(Orvane::Utils::LevelAssetName(0), "Level_0");
    auto level = Orvane::Utils::Load(0);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->word, "ikan");
    EXPECT_EQ(level->answers, "ikan|kain|kian|ini");
    EXPECT_EQ(level->validWords, "akin|nika");
}

TEST_F(LevelAssets, BadOrMissingAssetsAreEmptyAndLogged) {
    struct Case {
        int level;
        const char* logged;
    };
    const Case cases[] = {
        {7, "Level_7"},  // no such asset
        {1, "Level_1 not loaded: field \"validWords\" is missing"},
        {2, "Level_2 not loaded: field \"answers\" is not a string"},
        {-1, "Level -1 is not one of the game's 900 levels"},  // never an asset name
        {900, "Level 900 is not one of the game's 900 levels"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(Orvane::Utils::Load(c.level).has_value()) << c.level;
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(LevelAssets, TrailingSeparatorGivesNoEmptyAnswer) {
    auto level = Orvane::Utils::Load(3);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(CUtils::BuildListFromString(level->answers, '|'), (std::vector<std::string>{"buku", "ubu"}));
}

TEST(GameLevel, ParseRefusesBadRecords) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"word\": \"ab\"", "not valid JSON"},
        {"[\"ab\"]", "not a JSON object"},
        {"{\"answers\": \"a\", \"validWords\": \"\"}", "field \"word\" is missing"},
        {"{\"word\": 5, \"answers\": \"a\", \"validWords\": \"\"}", "field \"word\" is not a string"},
        {"{\"word\": \"ab\", \"answers\": null, \"validWords\": \"\"}", "field \"answers\" is not a string"},
        {"{\"word\": \"ab\", \"answers\": \"ab\", \"validWords\": {}}",
         "field \"validWords\" is not a string"},
        {"{\"word\": \"  \", \"answers\": \"ab\", \"validWords\": \"\"}", "field \"word\" is empty"},
        {"{\"word\": \"ab\", \"answers\": \"||\", \"validWords\": \"\"}",
         "field \"answers\" holds no answer"},
        {"{\"word\": \"a\xff\", \"answers\": \"a\", \"validWords\": \"\"}", "not valid JSON"},
        // Longer than the wheel: a damaged file whose layout would search for seconds.
        {"{\"word\": \"satu\", \"answers\": \"satu|satuuuuuuuuuuu\", \"validWords\": \"\"}",
         "field \"answers\" holds an answer longer than the wheel's letters"},
    };
    for (const auto& c : cases) {
        auto level = GameLevel::Parse(c.text);
        ASSERT_FALSE(level.ok()) << c.text;
        EXPECT_EQ(level.error(), c.error) << c.text;
    }
}

TEST(GameLevel, ParseKeepsTextsAsTheyAreAndIgnoresUnknownFields) {
    auto level = GameLevel::Parse(R"({"word":"KaTa ","answers":"KATA|TAK","validWords":"Akta|","note":1})");
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level.value().word, "KaTa ");
    EXPECT_EQ(level.value().answers, "KATA|TAK");
    EXPECT_EQ(level.value().validWords, "Akta|");
}
