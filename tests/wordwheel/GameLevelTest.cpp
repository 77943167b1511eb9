/*
 * Checks how a level record is read, from JSON text written in the tests and from level assets in
 * a fixtures folder. GameLevel::Parse hands back either a level or an error whose exact text is
 * compared, while Orvane::Utils::Load gives an empty optional and leaves the reason in the log.
 * The asset tests share a fixture that sets the asset root before each test and resets it
 * afterwards. The tables of refused records are matched by tests of records that must pass, so
 * limits such as 24 wheel letters and 64 answers are held from both sides.
 */
#include "wordwheel/GameLevel.h"

#include <gtest/gtest.h>

#include "data/CUtils.h"
#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "wordwheel/Utils.h"

namespace {

class LevelAssets : public ::testing::Test {
  protected:
    // The root is set on the class, not on an object, so it would carry over into later tests if
    // TearDown did not reset it.
    void SetUp() override { engine::Assets::SetRoot(SARUMPA_TEST_SOURCE_DIR "/tests/wordwheel/fixtures"); }
    void TearDown() override { engine::Assets::SetRoot(""); }
};

}  // namespace

TEST_F(LevelAssets, LevelZeroLoads) {
    EXPECT_EQ(Orvane::Utils::LevelAssetName(0), "Level_0");
    auto level = Orvane::Utils::Load(0);
    // Must stop the test on failure, since the lines below read through the optional and an empty
    // one has no level to read.
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->word, "ikan");
    EXPECT_EQ(level->answers, "ikan|kain|kian|kan");
    EXPECT_EQ(level->validWords, "akin|nika");
}

TEST_F(LevelAssets, BadOrMissingAssetsAreEmptyAndLogged) {
    struct Case {
        int level;
        const char* logged;
    };
    // Levels count from 0, so with 900 of them the last is 899, and -1 and 900 are the nearest
    // numbers outside. Those two messages say "Level 900" with a space, as no asset name is
    // formed.
    const Case cases[] = {
        {7, "Level_7"},  // no such asset
        {1, "Level_1 not loaded: field \"validWords\" is missing"},
        {2, "Level_2 not loaded: field \"answers\" is not a string"},
        {-1, "Level -1 is not one of the game's 900 levels"},  // never an asset name
        {900, "Level 900 is not one of the game's 900 levels"},
        {4, "Level_4 not loaded: field \"answers\" holds \"zzzz\", which the wheel's letters cannot spell"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a message logged for an earlier level cannot
        // satisfy this check.
        engine::LogCapture log;
        EXPECT_FALSE(Orvane::Utils::Load(c.level).has_value()) << c.level;
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(LevelAssets, TrailingSeparatorGivesNoEmptyAnswer) {
    auto level = Orvane::Utils::Load(3);
    ASSERT_TRUE(level.has_value());
    // Load returns the answers as one string; the split at '|' happens here, and it must give two
    // entries with no empty third.
    EXPECT_EQ(CUtils::BuildListFromString(level->answers, '|'), (std::vector<std::string>{"buku", "ubu"}));
}

TEST(GameLevel, ParseRefusesBadRecords) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A word of blanks counts as empty, and 25 letters is one more than allowed. Spelling uses up
    // letters: "aamn" has two a's but one m, so "mana" passes and "mama" does not. An accented
    // letter does not stand in for the plain one. In "hail|zzzz" the error names the answer that
    // fails, not the first in the list.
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
        // A wheel of thousands of letters (answers as long) would keep the layout busy for minutes.
        {"{\"word\": \"abcdefghijklmnopqrstuvwxy\", \"answers\": \"ab\", \"validWords\": \"\"}",
         "field \"word\" has more than 24 letters"},
        {"{\"word\": \"ab\", \"answers\": \"||\", \"validWords\": \"\"}",
         "field \"answers\" holds no answer"},
        {"{\"word\": \"a\xff\", \"answers\": \"a\", \"validWords\": \"\"}", "not valid JSON"},
        // Answers the wheel cannot spell: such a level can only be finished by buying boxes.
        {"{\"word\": \"satu\", \"answers\": \"satu|satuuuuuuuuuuu\", \"validWords\": \"\"}",
         "field \"answers\" holds \"satuuuuuuuuuuu\", which the wheel's letters cannot spell"},
        {"{\"word\": \"ahil\", \"answers\": \"hail|zzzz\", \"validWords\": \"\"}",
         "field \"answers\" holds \"zzzz\", which the wheel's letters cannot spell"},
        {"{\"word\": \"aamn\", \"answers\": \"mana|mama\", \"validWords\": \"\"}",
         "field \"answers\" holds \"mama\", which the wheel's letters cannot spell"},  // one m only
        {"{\"word\": \"h\u00e1l\", \"answers\": \"hal\", \"validWords\": \"\"}",
         "field \"answers\" holds \"hal\", which the wheel's letters cannot spell"},
    };
    for (const auto& c : cases) {
        auto level = GameLevel::Parse(c.text);
        ASSERT_FALSE(level.ok()) << c.text;
        // The whole text is compared, so rewording an error in the parser means changing this
        // table too.
        EXPECT_EQ(level.error(), c.error) << c.text;
    }
}

// A list of answers as a level file holds them: `count` answers, each spelt from the wheel "satu".
std::string LevelOfAnswers(int count) {
    // A count of 3 gives "satu|tua|satu": the separator goes before every answer but the first, so
    // no empty entry is added.
    std::string answers;
    for (int i = 0; i < count; ++i)
        answers += std::string(i ? "|" : "") + (i % 2 ? "tua" : "satu");
    return R"({"word": "satu", "answers": ")" + answers + R"(", "validWords": ""})";
}

TEST(GameLevel, ParseTakesUpToTheMostAnswersALevelMayHold) {
    EXPECT_TRUE(GameLevel::Parse(LevelOfAnswers(GameLevel::kMaxAnswers)).ok());
    // The list repeats two words, so the limit applies to entries and not to distinct answers: 65
    // are refused although only "satu" and "tua" occur.
    for (int count : {GameLevel::kMaxAnswers + 1, 10000}) {
        auto level = GameLevel::Parse(LevelOfAnswers(count));
        ASSERT_FALSE(level.ok()) << count;
        // The 64 is written out here, so a change to kMaxAnswers needs this text changed as well.
        EXPECT_EQ(level.error(), "field \"answers\" holds more than 64 answers");
    }
}

TEST(GameLevel, ParseTakesAnswersSpeltFromTheWheelInEitherCase) {
    // Every letter used once, letters used twice where the wheel has two, the case of the level data.
    for (const char* text : {R"({"word": "aamn", "answers": "MANA|nama|Aman", "validWords": ""})",
                             R"({"word": "Ikan", "answers": "kain|KIAN", "validWords": ""})",
                             R"({"word": "abcdefghijklmnopqrstuvwx", "answers": "xwvutsrqponmlkjihgfedcba",
                                 "validWords": ""})"}) {
        // The 24-letter wheel is the longest allowed, and its answer uses each letter once in
        // reverse order. "MANA" needs both a's of "aamn" and matches them in the other case.
        auto level = GameLevel::Parse(text);
        EXPECT_TRUE(level.ok()) << text << ": " << level.error();
    }
}

TEST(GameLevel, ParseKeepsTextsAsTheyAreAndIgnoresUnknownFields) {
    auto level = GameLevel::Parse(R"({"word":"KaTa ","answers":"KATA|TAK","validWords":"Akta|","note":1})");
    ASSERT_TRUE(level.ok()) << level.error();
    // The closing blank, the mixed case and the last '|' all survive: parsing checks the texts but
    // neither trims nor splits what it stores.
    EXPECT_EQ(level.value().word, "KaTa ");
    EXPECT_EQ(level.value().answers, "KATA|TAK");
    EXPECT_EQ(level.value().validWords, "Akta|");
}
