/*
 * Checks how a crossword level record becomes a ClassicGameLevel and which records are refused.
 * The first two tests load assets by level number from a fixture folder, where a failure gives an
 * empty optional and a log line. The rest pass JSON text straight to ClassicGameLevel::Parse,
 * whose result holds either a level or an error message. They start from the small valid record of
 * GoodRecord and change a few fields, so the compared message points at the changed rule.
 */
#include "crossword/ClassicGameLevel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/assets/Assets.h"

namespace {

// The asset root is set by a static call and outlives the test object, so TearDown replaces it to
// keep later tests from reading these fixtures.
class ClassicAssets : public ::testing::Test {
  protected:
    void SetUp() override { engine::Assets::SetRoot(SARUMPA_TEST_SOURCE_DIR "/tests/wordwheel/fixtures"); }
    void TearDown() override { engine::Assets::SetRoot(""); }
};

nlohmann::json GoodRecord() {
    // The outer braces become a JSON object because each element is a pair that starts with a
    // string. Inner lists such as {"ABC", "DE"} are not made of pairs, so they become arrays.
    return {{"extraLetters", "XY"}, {"answers", {"ABC", "DE"}}, {"clues", {"satu", "dua"}},
            {"positionx", {0, 4}},  {"positiony", {0, 2}},      {"isHorizontal", {true, false}},
            {"maxlength", 4}};
}

}  // namespace

TEST_F(ClassicAssets, LevelZeroLoadsEveryField) {
    EXPECT_EQ(Orvane::Utils::ClassicLevelAssetName(0), "classic/Level_0");
    auto level = Orvane::Utils::LoadClassicLevel(0);
    // ASSERT ends the test here, as the lines below dereference the optional.
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->extraLetters, "XY");
    EXPECT_EQ(level->answers, (std::vector<std::string>{"ABC", "DE"}));
    EXPECT_EQ(level->clues, (std::vector<std::string>{"Huruf awal", "Dua huruf"}));
    EXPECT_EQ(level->positionx, (std::vector<int>{0, 4}));
    EXPECT_EQ(level->positiony, (std::vector<int>{0, 2}));
    EXPECT_EQ(level->isHorizontal, (std::vector<bool>{true, false}));
    EXPECT_EQ(level->maxlength, 4);
}

TEST_F(ClassicAssets, BadOrMissingAssetsAreEmptyAndLogged) {
    {
        // The capture must exist before the load it records. The next block opens its own, so text
        // logged for level 1 cannot satisfy the check for level 299.
        engine::LogCapture log;
        EXPECT_FALSE(Orvane::Utils::LoadClassicLevel(1).has_value());
        EXPECT_TRUE(log.Contains("classic/Level_1 not loaded: field \"isHorizontal\"")) << log.Text();
    }
    {
        engine::LogCapture log;
        EXPECT_FALSE(Orvane::Utils::LoadClassicLevel(299).has_value());
        EXPECT_TRUE(log.Contains("classic/Level_299")) << log.Text();
    }
}

TEST(ClassicGameLevel, ParseRefusesRecordsThatCannotBeBuilt) {
    struct Case {
        const char* field;
        nlohmann::json value;  // null removes the field
        const char* error;
    };
    // Each case changes one field of a valid two-answer record. 4294967296 is 2^32, which a 32-bit
    // int cannot hold and an unchecked narrowing would turn into 0. A maxlength of 2 fails on
    // answer 0 because "ABC" has three letters.
    const Case cases[] = {
        {"answers", nullptr, "field \"answers\" is missing"},
        {"answers", "ABC|DE", "field \"answers\" is not a list of strings"},
        {"answers", nlohmann::json::array(), "field \"answers\" holds no answer"},
        {"answers", {"ABC", ""}, "field \"answers\" has an empty answer at 1"},
        {"clues", {"satu"}, "field \"clues\" has fewer entries than answers"},
        {"positionx", {0, 1.5}, "field \"positionx\" is not a list of whole numbers"},
        {"positiony", {0, 4294967296LL}, "field \"positiony\" is not a list of whole numbers"},
        {"positiony", {0}, "field \"positiony\" has fewer entries than answers"},
        {"isHorizontal", {true, 1}, "field \"isHorizontal\" is not a list of true/false values"},
        {"maxlength", "4", "field \"maxlength\" is not a whole number"},
        {"maxlength", 0, "field \"maxlength\" is less than 1"},
        {"maxlength", 2, "field \"maxlength\" is shorter than answer 0"},
        {"extraLetters", 7, "field \"extraLetters\" is not a string"},
    };
    for (const auto& c : cases) {
        nlohmann::json record = GoodRecord();
        if (c.value.is_null())
            record.erase(c.field);
        else
            record[c.field] = c.value;
        auto level = ClassicGameLevel::Parse(record.dump());
        ASSERT_FALSE(level.ok()) << record.dump();
        EXPECT_EQ(level.error(), c.error) << record.dump();
    }
}

TEST(ClassicGameLevel, ParseTakesUpToTheMostQuestionsALevelMayHold) {
    auto withQuestions = [](int count) {
        nlohmann::json record = GoodRecord();
        // All five per-question lists grow together, otherwise a "fewer entries than answers"
        // error could hide the limit under test. The entries are identical copies, so the accepted
        // case also shows that Parse lets repeated answers at one position through.
        for (const char* field : {"answers", "clues", "positionx", "positiony", "isHorizontal"}) {
            // Copied out before the next line empties the list.
            nlohmann::json first = record[field][0];
            record[field] = nlohmann::json::array();
            for (int i = 0; i < count; ++i)
                record[field].push_back(first);
        }
        return ClassicGameLevel::Parse(record.dump());
    };
    EXPECT_TRUE(withQuestions(ClassicGameLevel::kMaxAnswers).ok());
    auto tooMany = withQuestions(ClassicGameLevel::kMaxAnswers + 1);
    ASSERT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.error(), "field \"answers\" holds more than 64 answers");
}

TEST(ClassicGameLevel, FillerPoolMustCoverEveryShortAnswer) {
    // Question 0 needs 5 - 1 = 4 fillers from a pool of "" + "A": the tray could not be filled.
    nlohmann::json record = GoodRecord();
    record["extraLetters"] = "";
    record["answers"] = {"A", "BCDEF"};
    // 5 is the length of "BCDEF", so answer 1 needs no filler and only answer 0 can run short.
    record["maxlength"] = 5;
    auto level = ClassicGameLevel::Parse(record.dump());
    ASSERT_FALSE(level.ok());
    EXPECT_EQ(level.error(), "field \"extraLetters\" has too few letters for answer 0");
    // Exactly enough: pool "XYZ" + "AB" gives the 3 fillers that "AB" needs for a tray of 5.
    record["extraLetters"] = "XYZ";
    record["answers"] = {"AB", "BCDEF"};
    EXPECT_TRUE(ClassicGameLevel::Parse(record.dump()).ok());
}

TEST(ClassicGameLevel, LengthsAreCountedInLettersNotBytes) {
    // كتاب is four letters in eight bytes; é is one letter in two.
    nlohmann::json record = GoodRecord();
    record["answers"] = {"كتاب", "xé"};
    record["extraLetters"] = "é";
    // A byte count would see 8 against a maxlength of 4 and refuse this record.
    EXPECT_TRUE(ClassicGameLevel::Parse(record.dump()).ok()) << "a tray of 4 holds the four letters";
    record["maxlength"] = 3;
    EXPECT_EQ(ClassicGameLevel::Parse(record.dump()).error(), "field \"maxlength\" is shorter than answer 0");
    // "xé" needs 6 fillers for a tray of 8; the pool "é" + "xé" holds 3 letters (5 bytes would pass).
    record["maxlength"] = 8;
    // Counted in bytes throughout, "xé" would leave 8 - 3 = 5 places for a pool of 2 + 3 = 5, just
    // enough. The other lists still have two entries, which is allowed because only shorter lists
    // are refused.
    record["answers"] = {"xé"};
    EXPECT_EQ(ClassicGameLevel::Parse(record.dump()).error(),
              "field \"extraLetters\" has too few letters for answer 0");
}

TEST(ClassicGameLevel, LongerListsAndUnknownFieldsAreAccepted) {
    nlohmann::json record = GoodRecord();
    record["clues"] = {"satu", "dua", "tiga"};
    record["author"] = "tim";
    auto level = ClassicGameLevel::Parse(record.dump());
    ASSERT_TRUE(level.ok()) << level.error();
    // The surplus clue is kept rather than trimmed, so the number of questions has to be taken
    // from answers, not from clues.
    EXPECT_EQ(level.value().clues.size(), 3u);
}
