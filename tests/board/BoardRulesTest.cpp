// The board's rules without a scene: judging a released word, and the letter slots of the wheel.
#include "board/BoardRules.h"

#include <gtest/gtest.h>

namespace {

using BoardRules::Verdict;

TEST(BoardRules, AReleasedWordIsJudgedAgainstTheAnswersThenTheBonusList) {
    const std::vector<std::string> answers = {"KATA", "TAK", "KATA"};
    const std::vector<bool> shown = {true, false, false};
    const std::vector<std::string> bonus = {"akta", "tak"};
    struct Case {
        std::string word;
        Verdict verdict;
        int answer;
    };
    const Case cases[] = {
        {"TAK", Verdict::Found, 1},    // an answer wins over the same word in the bonus list
        {"KATA", Verdict::Shown, 0},   // the first line with that answer
        {"AKTA", Verdict::Bonus, -1},  // the bonus list is in lower case
        {"ATAK", Verdict::Wrong, -1}, {"", Verdict::Wrong, -1},
        {"kata", Verdict::Wrong, -1},  // answers are matched as the lines hold them
    };
    for (const auto& c : cases) {
        const BoardRules::Judgement judged = BoardRules::Judge(c.word, answers, shown, bonus);
        EXPECT_EQ(judged.verdict, c.verdict) << c.word;
        EXPECT_EQ(judged.answer, c.answer) << c.word;
    }
    // The TTS board has no bonus list; a shown list shorter than the answers reads as hidden.
    EXPECT_EQ(BoardRules::Judge("AKTA", answers, {}, {}).verdict, Verdict::Wrong);
    EXPECT_EQ(BoardRules::Judge("KATA", answers, {}, {}).verdict, Verdict::Found);
}

TEST(BoardRules, OnlyAWordOfTwoLettersOrMoreIsATry) {
    EXPECT_FALSE(BoardRules::IsATry(""));
    EXPECT_FALSE(BoardRules::IsATry("A"));
    EXPECT_FALSE(BoardRules::IsATry("É"));  // one letter of two bytes
    EXPECT_TRUE(BoardRules::IsATry("AB"));
    EXPECT_TRUE(BoardRules::IsATry("ÉÉ"));
}

TEST(BoardRules, LetterSlotsFollowTheOrderAndOnlyAWholeArrangementIsShown) {
    const std::vector<int> order = {2, 0, 1};
    EXPECT_EQ(BoardRules::SlotOf(order, 2), 0);
    EXPECT_EQ(BoardRules::SlotOf(order, 1), 2);
    EXPECT_EQ(BoardRules::SlotOf(order, 3), -1);
    struct Case {
        std::vector<int> order;
        int count;
        bool whole;
    };
    const Case cases[] = {
        {{2, 0, 1}, 3, true},  {{}, 0, true},         {{0, 1}, 3, false},
        {{0, 0, 1}, 3, false}, {{0, 1, 3}, 3, false}, {{-1, 0, 1}, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardRules::IsArrangementOf(c.order, c.count), c.whole) << c.order.size();
}

}  // namespace
