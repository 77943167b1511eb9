#include "wordwheel/CrosswordGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "board/Letters.h"

namespace {

std::vector<CrossedWord> Layout(std::vector<std::string> words, bool rtl = false) {
    CrosswordGenerator generator;
    generator.SetWords(std::move(words));
    generator.RTL = rtl;
    return generator.Generate();
}

std::vector<std::string> WordsOf(const std::vector<CrossedWord>& layout) {
    std::vector<std::string> words;
    for (const auto& cw : layout)
        words.push_back(cw.word);
    return words;
}

Position Cell(const CrossedWord& cw, int k, bool rtl) {
    return cw.horizontal ? Position(cw.position.x + k, cw.position.y)
                         : Position(cw.position.x, cw.position.y + (rtl ? k : -k));
}

// A sound crossword: letters agree where words cross, and every run of two or more touching cells
// in a row or column is exactly one placed word (no word touches another except by crossing it).
void ExpectSoundLayout(const std::vector<CrossedWord>& layout, bool rtl) {
    std::map<std::pair<int, int>, char16_t> cells;
    std::set<std::tuple<int, int, int, bool>> placed;  // first cell, length, horizontal
    for (const auto& cw : layout) {
        const std::u16string letters = Letters::Of(cw.word);
        const int length = static_cast<int>(letters.size());
        for (int k = 0; k < length; ++k) {
            Position p = Cell(cw, k, rtl);
            auto [it, added] = cells.emplace(std::make_pair(p.x, p.y), letters[k]);
            EXPECT_EQ(it->second, letters[k]) << cw.word << " at " << p;
        }
        // Vertical words are keyed by their top cell, as the run scan below meets them.
        Position first = cw.position;
        if (!cw.horizontal && rtl)
            first = Cell(cw, length - 1, rtl);
        placed.emplace(first.x, first.y, length, cw.horizontal);
    }
    auto occupied = [&](int x, int y) { return cells.count({x, y}) > 0; };
    for (const auto& [xy, letter] : cells) {
        auto [x, y] = xy;
        if (!occupied(x - 1, y) && occupied(x + 1, y)) {
            int length = 1;
            while (occupied(x + length, y))
                ++length;
            EXPECT_TRUE(placed.count({x, y, length, true})) << "stray row run at (" << x << ", " << y << ")";
        }
        if (!occupied(x, y + 1) && occupied(x, y - 1)) {
            int length = 1;
            while (occupied(x, y - length))
                ++length;
            EXPECT_TRUE(placed.count({x, y, length, false}))
                << "stray column run at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace

TEST(Position, ValueSemanticsAndText) {
    Position p;
    p.Set(3, -2);
    EXPECT_EQ(p, Position(3, -2));
    EXPECT_NE(p, Position(-2, 3));
    EXPECT_NE(p.Hash(), Position(-2, 3).Hash());
    EXPECT_EQ(std::hash<Position>{}(p), Position(3, -2).Hash());
    EXPECT_EQ(p.ToString(), "(3, -2)");
}

TEST(BoardLetters, KeepsFirstLetterAndGrows) {
    BoardLetters board;
    EXPECT_TRUE(board.Add(Position(0, 0), 'A'));
    EXPECT_FALSE(board.Add(Position(0, 0), 'B'));
    EXPECT_EQ(*board.Find(Position(0, 0)), 'A');
    EXPECT_EQ(board.Find(Position(1, 0)), nullptr);
    for (int i = 0; i < 1000; ++i)
        board.Add(Position(i % 40 - 20, i / 40 - 12), static_cast<char>('a' + i % 26));
    EXPECT_EQ(board.size(), 1000u);
    EXPECT_EQ(*board.Find(Position(0, 0)), 'A');
    EXPECT_EQ(*board.Find(Position(-20, -12)), 'a');
    size_t visited = 0;
    board.ForEach([&](Position, char16_t) { ++visited; });
    EXPECT_EQ(visited, 1000u);
    board.clear();
    EXPECT_TRUE(board.empty());
    EXPECT_FALSE(board.Contains(Position(0, 0)));
}

TEST(CrosswordGenerator, SingleAnswerIsHorizontalAtOrigin) {
    auto layout = Layout({"RUMAH"});
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0], (CrossedWord{Position(0, 0), "RUMAH", true, "", ""}));
}

TEST(CrosswordGenerator, WordWithoutCommonLetterIsLeftOut) {
    EXPECT_EQ(WordsOf(Layout({"XY", "ABCD"})), std::vector<std::string>{"ABCD"});
}

TEST(CrosswordGenerator, EqualLengthsKeepRecordOrder) {
    EXPECT_EQ(Layout({"ABC", "XBZ"})[0].word, "ABC");
    EXPECT_EQ(Layout({"XBZ", "ABC"})[0].word, "XBZ");
}

TEST(CrosswordGenerator, FailedWordIsPlacedAfterTheBoardGrows) {
    // DOMBA shares no letter with KUCING and is tried before GAJAH; it joins through GAJAH's A.
    auto layout = Layout({"DOMBA", "GAJAH", "KUCING"});
    ASSERT_EQ(WordsOf(layout), (std::vector<std::string>{"KUCING", "GAJAH", "DOMBA"}));
    EXPECT_EQ(layout[1].position, Position(5, 0));
    EXPECT_EQ(layout[2].position, Position(1, -3));  // the A next to KUCING's row would touch it
    EXPECT_FALSE(layout[1].horizontal);
    EXPECT_TRUE(layout[2].horizontal);
    ExpectSoundLayout(layout, false);
}

TEST(CrosswordGenerator, DuplicateAnswerIsPlacedOnce) {
    EXPECT_EQ(WordsOf(Layout({"KATA", "KATA", "TAK"})), (std::vector<std::string>{"KATA", "TAK"}));
}

TEST(CrosswordGenerator, DuplicateAnswerThatCannotBePlacedEnds) {
    // Retrying from the first copy of a failed duplicate would loop forever.
    EXPECT_EQ(WordsOf(Layout({"KATA", "XYZ", "QQ", "XYZ"})), std::vector<std::string>{"KATA"});
}

TEST(CrosswordGenerator, LettersAreComparedExactly) {
    EXPECT_EQ(WordsOf(Layout({"abc", "XBZ"})), std::vector<std::string>{"abc"});
}

// Letters, not bytes: é and ü share their first UTF-8 byte, Arabic letters share theirs two by two.
struct LetterCase {
    const char* name;
    std::vector<std::string> answers;
    std::vector<CrossedWord> layout;  // without the right-to-left flag
};

void PrintTo(const LetterCase& c, std::ostream* out) {
    *out << c.name;
}

class LettersNotBytes : public ::testing::TestWithParam<LetterCase> {};

TEST_P(LettersNotBytes, CrossOnlyAtSharedLetters) {
    const LetterCase& c = GetParam();
    EXPECT_EQ(Layout(c.answers), c.layout);
    for (bool rtl : {false, true}) {
        auto layout = Layout(c.answers, rtl);
        EXPECT_EQ(layout.size(), c.layout.size()) << "rtl " << rtl;
        ExpectSoundLayout(layout, rtl);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LettersNotBytes,
    ::testing::Values(
        LetterCase{"AccentsThatShareAByte", {"xé", "üy"}, {{Position(0, 0), "xé", true, "", ""}}},
        LetterCase{"ArabicAtTheSharedAlef",
                   {"سلام", "كتاب"},
                   {{Position(0, 0), "سلام", true, "", ""}, {Position(2, 2), "كتاب", false, "", ""}}},
        LetterCase{"ArabicWithoutASharedLetter", {"سلم", "كتب"}, {{Position(0, 0), "سلم", true, "", ""}}},
        // Three letters beat two letters in four bytes: the longer word by letters goes first.
        LetterCase{"LongestByLetters",
                   {"éa", "bac"},
                   {{Position(0, 0), "bac", true, "", ""}, {Position(1, 1), "éa", false, "", ""}}},
        LetterCase{"AccentedCrossing",
                   {"café", "éta"},
                   {{Position(0, 0), "café", true, "", ""}, {Position(3, 0), "éta", false, "", ""}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CrosswordGenerator, StepsCountLettersNotBytes) {
    CrosswordGenerator generator;
    EXPECT_EQ(generator.GetIntersections("üy", "xé"), std::vector<PairInt>{});
    EXPECT_EQ(generator.GetIntersections("كتاب", "سلام"), (std::vector<PairInt>{{2, 2}}));
    generator.InsertWordToBoard("café");
    // é is the fourth letter: the word after it must leave the cell past the end empty.
    EXPECT_FALSE(generator.CheckValidPosition("ab", true, Position(4, 0)));
    EXPECT_TRUE(generator.CheckValidPosition("ab", true, Position(5, 0)));
    EXPECT_EQ(generator.GetScore("éta", false, Position(3, 0)), 4 + 3) << "four across, three down";
}

TEST(CrosswordGenerator, IntersectionsInNewWordThenBoardWordOrder) {
    CrosswordGenerator generator;
    EXPECT_EQ(generator.GetIntersections("AKA", "KAA"),
              (std::vector<PairInt>{{1, 0}, {2, 0}, {0, 1}, {1, 2}, {2, 2}}));
    EXPECT_TRUE(generator.GetIntersections("XYZ", "ABC").empty());
}

TEST(CrosswordGenerator, CheckValidPositionRules) {
    struct Case {
        const char* word;
        bool horizontal;
        Position start;
        bool rtl;
        bool valid;
        const char* why;
    };
    // The board is ABC horizontal at (0, 0).
    const Case cases[] = {
        {"BQ", false, {1, 0}, false, true, "crosses B, runs down"},
        {"QB", false, {1, 1}, false, true, "ends on B"},
        {"XQ", false, {1, 0}, false, false, "letter differs from the board"},
        {"DE", true, {3, 0}, false, false, "first letter right after a parallel word"},
        {"DE", true, {-2, 0}, false, false, "last letter right before a parallel word"},
        {"XY", true, {0, -1}, false, false, "alongside a word without crossing it"},
        {"QZ", false, {1, 2}, false, false, "last letter right above the board word"},
        {"QZ", false, {2, -1}, false, false, "first letter right below C without crossing it"},
        {"QZ", false, {3, -1}, false, true, "touching C only at a corner"},
        {"Q", true, {5, 5}, false, true, "a free cell far away"},
        {"QZ", false, {1, -2}, false, true, "downward: free below the board word"},
        {"QZ", false, {1, -2}, true, false, "upward: its last letter touches B"},
        {"QB", false, {1, -1}, true, true, "upward: ends on B"},
    };
    for (const auto& c : cases) {
        CrosswordGenerator generator;
        generator.RTL = c.rtl;
        generator.InsertWordToBoard("ABC");
        EXPECT_EQ(generator.CheckValidPosition(c.word, c.horizontal, c.start), c.valid) << c.why;
    }
}

TEST(CrosswordGenerator, ScoreOfTheWorkedExampleIsNine) {
    CrosswordGenerator generator;
    generator.InsertWordToBoard("ABCDE");
    EXPECT_EQ(generator.GetScore("QCRS", false, Position(2, 1)), 9);
}

TEST(CrosswordGenerator, ScorePenalisesTallAndVeryWideBoards) {
    struct Case {
        const char* first;
        const char* word;
        Position start;
        int score;
    };
    const Case cases[] = {
        {"AB", "AQRST", {0, 0}, 7 + 3 + 5},        // W 2, H 5: taller than wide
        {"ABCDEFGHIJ", "AQ", {0, 0}, 12 + 8 + 1},  // W 10, H 2: more than 4 wider
        {"ABCDEF", "AQ", {0, 0}, 8},               // W 6, H 2: exactly 4 wider, no penalty
        {"ABC", "AQR", {0, 0}, 6},                 // square
    };
    for (const auto& c : cases) {
        CrosswordGenerator generator;
        generator.InsertWordToBoard(c.first);
        EXPECT_EQ(generator.GetScore(c.word, false, c.start), c.score) << c.first << " + " << c.word;
    }
}

TEST(CrosswordGenerator, TiesGoToTheFirstCandidateMet) {
    // Two crossings of equal score on the board word: the lower board-word letter wins.
    auto byBoardLetter = Layout({"XAYAZ", "AQ"});
    ASSERT_EQ(byBoardLetter.size(), 2u);
    EXPECT_EQ(byBoardLetter[1].position, Position(1, 0));
    // Two crossings of equal score through the new word's first and last letter: the first wins.
    auto byNewLetter = Layout({"XAY", "AQA"});
    ASSERT_EQ(byNewLetter.size(), 2u);
    EXPECT_EQ(byNewLetter[1].position, Position(1, 0));
    EXPECT_FALSE(byNewLetter[1].horizontal);
}

TEST(CrosswordGenerator, RightToLeftRunsVerticalWordsUp) {
    auto down = Layout({"ABCDE", "XCY"}, false);
    auto up = Layout({"ABCDE", "XCY"}, true);
    ASSERT_EQ(down.size(), 2u);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(down[1].position, Position(2, 1));  // X above the crossing, Y below
    EXPECT_EQ(up[1].position, Position(2, -1));   // X below the crossing, Y above
}

TEST(CrosswordGenerator, SameAnswersGiveTheSameLayoutInBothDirections) {
    const std::vector<std::string> answers = {"SATU", "TUA",  "AUS", "SUAT", "ATAS",
                                              "TAS",  "USAT", "SAU", "TUAS", "SATUAN"};
    for (bool rtl : {false, true}) {
        auto first = Layout(answers, rtl);
        EXPECT_EQ(first, Layout(answers, rtl));
        CrosswordGenerator generator;
        generator.SetWords(answers);
        generator.RTL = rtl;
        generator.Generate();
        EXPECT_EQ(generator.Generate(), first);  // running one generator again changes nothing
        EXPECT_GE(first.size(), 5u);
        EXPECT_EQ(first[0].word, "SATUAN");
        ExpectSoundLayout(first, rtl);
    }
}

TEST(CrosswordGenerator, RandomAnswerListsGiveSoundLayouts) {
    // Few distinct letters, so that words cross often and many placements are tried and refused.
    std::mt19937 random(20240601);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> answers(3 + random() % 12);
        for (auto& answer : answers)
            for (unsigned k = 0, length = 2 + random() % 6; k < length; ++k)
                answer += "ABCD"[random() % 4];
        bool rtl = round % 2 == 1;
        auto layout = Layout(answers, rtl);
        ASSERT_FALSE(layout.empty());
        ExpectSoundLayout(layout, rtl);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "answers of round " << round << ": " << ::testing::PrintToString(answers);
            return;
        }
    }
}

// Every place of every word of many answer lists, folded into one number. Saved progress names boxes
// by their place in the layout, so any change to the generator must leave this number as it is.
TEST(CrosswordGenerator, LayoutDigestStaysTheSame) {
    std::mt19937 random(20251224);
    std::uint64_t digest = 1469598103934665603ull;  // FNV-1a
    auto fold = [&digest](const std::string& text) {
        for (unsigned char c : text)
            digest = (digest ^ c) * 1099511628211ull;
    };
    for (int round = 0; round < 600; ++round) {
        // Lists up to the largest a level may hold, some with repeated words.
        std::vector<std::string> answers(1 + random() % (round % 10 == 0 ? 64 : 14));
        for (auto& answer : answers)
            for (unsigned k = 0, length = 2 + random() % 6; k < length; ++k)
                answer += "ABCDE"[random() % (3 + round % 3)];
        for (const CrossedWord& cw : Layout(answers, round % 2 == 1))
            fold(std::to_string(cw.position.x) + "," + std::to_string(cw.position.y) +
                 (cw.horizontal ? "h" : "v") + cw.word + ";");
        fold("|");
    }
    EXPECT_EQ(digest, 12440106701613834325ull);
}
