// Checks of the shipped word-wheel levels: record invariants, words, layout, difficulty, daily levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>

#include "ContentData.h"
#include "data/Const.h"
#include "wordwheel/CrosswordGenerator.h"
#include "wordwheel/LayoutJson.h"

namespace {

// The daily challenge's level table.
const int kDailyLevels[] = {
    164, 174, 184, 209, 214, 249, 289, 312, 324, 378, 388, 389, 392, 393, 401, 408, 413, 414, 431, 437, 443,
    451, 467, 480, 483, 497, 499, 502, 505, 511, 515, 516, 563, 573, 575, 585, 592, 595, 597, 599, 652, 657,
    660, 674, 679, 704, 717, 740, 748, 753, 757, 759, 763, 767, 769, 776, 779, 785, 801, 804, 811, 815, 818,
    819, 820, 823, 824, 830, 833, 834, 839, 840, 841, 843, 845, 846, 847, 848, 850, 851, 852, 853, 856, 857,
    861, 862, 864, 865, 867, 868, 869, 871, 872, 873, 874, 875, 877, 881, 883, 885, 886, 893, 895, 896, 898};

struct Board {
    size_t placed = 0;
    int width = 0;
    int height = 0;
};

Board LayOut(const std::vector<std::string>& answers, bool rtl) {
    CrosswordGenerator generator;
    generator.words = answers;
    generator.RTL = rtl;
    std::vector<CrossedWord> words = generator.Generate();
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const CrossedWord& word : words) {
        int last = static_cast<int>(word.word.size()) - 1;
        int endY = word.position.y + (word.horizontal ? 0 : (rtl ? last : -last));
        minX = std::min(minX, word.position.x);
        maxX = std::max(maxX, word.position.x + (word.horizontal ? last : 0));
        minY = std::min({minY, word.position.y, endY});
        maxY = std::max({maxY, word.position.y, endY});
    }
    return {words.size(), maxX - minX + 1, maxY - minY + 1};
}

std::vector<std::string> Answers(int level) {
    return SplitBars(ContentData::Get().wheel[level]->answers);
}

void CheckLevel(int level) {
    const ContentData& data = ContentData::Get();
    ASSERT_TRUE(data.wheel[level].has_value()) << "Level_" << level << " does not load";
    const GameLevel& record = *data.wheel[level];
    ASSERT_TRUE(IsLowerAz(record.word)) << record.word;
    ASSERT_GE(record.word.size(), 4u);
    ASSERT_LE(record.word.size(), 8u);

    std::vector<std::string> answers = Answers(level);
    std::set<std::string> answerSet(answers.begin(), answers.end());
    EXPECT_EQ(answerSet.size(), answers.size()) << "an answer repeats in level " << level;
    bool usesAll = false;
    for (const std::string& answer : answers) {
        EXPECT_TRUE(IsLowerAz(answer)) << answer;
        EXPECT_GE(answer.size(), 3u) << answer;
        EXPECT_TRUE(WheelMakes(record.word, answer)) << answer << " is not made from " << record.word;
        EXPECT_TRUE(data.ranks.count(answer)) << answer << " is not a valid word";
        EXPECT_FALSE(data.blocked.count(answer)) << answer << " is blocked";
        EXPECT_FALSE(data.notAnswers.count(answer)) << answer << " is kept out of answers";
        usesAll |= answer.size() == record.word.size();
    }
    EXPECT_TRUE(usesAll) << "no answer of level " << level << " uses every letter";

    // Bonus words: every other valid word the wheel makes, and nothing else.
    std::vector<std::string> bonus = SplitBars(record.validWords);
    std::set<std::string> bonusSet(bonus.begin(), bonus.end());
    for (const std::string& word : bonus) {
        EXPECT_TRUE(IsLowerAz(word)) << word;
        EXPECT_TRUE(data.ranks.count(word) && word.size() >= 3) << word << " is not a valid word";
        EXPECT_TRUE(WheelMakes(record.word, word)) << word;
        EXPECT_FALSE(answerSet.count(word)) << word << " is an answer and a bonus word";
        EXPECT_FALSE(data.blocked.count(word)) << word << " is blocked";
    }
    for (const auto& [word, rank] : data.ranks)
        if (word.size() <= record.word.size() && WheelMakes(record.word, word) && !answerSet.count(word)) {
            EXPECT_TRUE(bonusSet.count(word))
                << word << " is missing from the bonus words of level " << level;
        }

    for (bool rtl : {false, true}) {
        Board board = LayOut(answers, rtl);
        EXPECT_EQ(board.placed, answers.size()) << "the generator leaves a word of level " << level << " out";
        EXPECT_LE(board.width, 10) << "level " << level;
        EXPECT_LE(board.height, 8) << "level " << level;
    }
}

TEST(WheelContent, EveryLevelLoadsWithValidWordsPlacedOnACompactBoard) {
    for (int level = 0; level < 900; ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        CheckLevel(level);
    }
}

// Saved boxes are stored per line in layout order, so a shipped level's layout may never change under a
// player's progress. The digest covers every level's layout as `sarumpa-dev layout` prints it, one line
// per level, first without and then with the right-to-left flag (FNV-1a, 64 bits).
TEST(WheelContent, EveryLayoutIsTheOneSavedProgressWasMadeWith) {
    std::uint64_t digest = 0xcbf29ce484222325ull;
    for (bool rtl : {false, true}) {
        for (int level = 0; level < Const::TOTAL_LEVEL; ++level) {
            ASSERT_TRUE(ContentData::Get().wheel[level].has_value()) << level;
            CrosswordGenerator generator;
            generator.RTL = rtl;
            generator.SetWords(Answers(level));
            for (unsigned char byte : LayoutToJson(generator.Generate()) + "\n")
                digest = (digest ^ byte) * 0x100000001b3ull;
        }
    }
    EXPECT_EQ(digest, 0xe480d3dd74047faeull);
}

TEST(WheelContent, AnswersAreCommonWords) {
    const ContentData& data = ContentData::Get();
    int total = 0, common = 0;
    for (int level = 0; level < 900; ++level)
        for (const std::string& answer : Answers(level)) {
            ++total;
            int rank = data.ranks.at(answer);
            common += rank > 0 && rank <= 8000;
        }
    EXPECT_GE(common * 100, total * 95)
        << common << " of " << total << " answers are among the 8000 most frequent";
}

TEST(WheelContent, NoBaseWordOrAnswerSetTwice) {
    std::set<std::string> bases, answerSets;
    for (int level = 0; level < 900; ++level) {
        std::vector<std::string> answers = Answers(level);
        EXPECT_TRUE(bases.insert(answers.front()).second)
            << "base word " << answers.front() << " again in " << level;
        std::sort(answers.begin(), answers.end());
        std::string key;
        for (const std::string& answer : answers)
            key += answer + "|";
        EXPECT_TRUE(answerSets.insert(key).second) << "level " << level << " repeats an answer set";
    }
}

size_t LettersToFill(int level) {
    size_t letters = 0;
    for (const std::string& answer : Answers(level))
        letters += answer.size();
    return letters;
}

// The wheel never shrinks and the answer count moves by one at most within a wheel size; no stretch
// of more than ten levels has one wheel size and answer count; the letters to fill, averaged over a
// hundred levels, rise from each hundred to the next.
TEST(WheelContent, DifficultyRisesSmoothly) {
    const ContentData& data = ContentData::Get();
    size_t letters = 0, answers = 0;
    int run = 0;
    for (int level = 0; level < 900; ++level) {
        size_t levelLetters = data.wheel[level]->word.size();
        size_t levelAnswers = Answers(level).size();
        ASSERT_GE(levelLetters, letters) << "the wheel shrinks at level " << level;
        if (levelLetters == letters) {
            EXPECT_LE(levelAnswers, answers + 1) << "answer count jumps at level " << level;
            EXPECT_GE(levelAnswers + 1, answers) << "answer count drops at level " << level;
        }
        run = levelLetters == letters && levelAnswers == answers ? run + 1 : 1;
        EXPECT_LE(run, 10) << "levels " << level - run + 2 << "-" << level + 1 << " have one shape";
        letters = levelLetters;
        answers = levelAnswers;
    }
    size_t previous = 0;
    for (int first = 0; first < 900; first += 100) {
        size_t total = 0;
        for (int level = first; level < first + 100; ++level)
            total += LettersToFill(level);
        EXPECT_GT(total, previous) << "levels " << first + 1 << "-" << first + 100 << " ask no more";
        previous = total;
    }
    EXPECT_GE(Answers(0).size(), 3u);
    EXPECT_LE(Answers(0).size(), 4u);
    EXPECT_GE(Answers(899).size(), 11u);
}

// A new player meets five letters after the first fifteen levels: 4 letters for levels 1-15, 5 for
// 16-120, 6 for 121-390, 7 for 391-750, 8 for the last 150.
TEST(WheelContent, TheRampReachesLongerWheelsEarly) {
    const ContentData& data = ContentData::Get();
    for (int level = 0; level < 900; ++level) {
        size_t letters = level < 15 ? 4 : level < 120 ? 5 : level < 390 ? 6 : level < 750 ? 7 : 8;
        EXPECT_EQ(data.wheel[level]->word.size(), letters) << "level " << level;
    }
}

int UseCap(const std::string& word) {
    return ContentData::Get().rare.count(word) ? 15 : 60;
}

TEST(WheelContent, NoAnswerInMoreThanSixtyLevelsNorARareOneInMoreThanFifteen) {
    ASSERT_TRUE(ContentData::Get().rare.count("asa"));
    std::map<std::string, int> levelsOf;
    for (int level = 0; level < 900; ++level)
        for (const std::string& answer : Answers(level))
            ++levelsOf[answer];
    for (const auto& [answer, levels] : levelsOf)
        EXPECT_LE(levels, UseCap(answer)) << answer;
}

// Words for alcohol and gambling are never asked of an all-ages player, in either mode (a wheel may
// still take them as bonus words). A stem catches the forms built on it.
TEST(WheelContent, NoAnswerIsAWordForAlcoholOrGambling) {
    const std::set<std::string> words = {"alkohol", "arak",  "bar",     "bir",     "brendi",   "koktail",
                                         "miras",   "tuak",  "vodka",   "wiski",   "sampanye", "kasino",
                                         "lotre",   "togel", "taruhan", "bertaruh"};
    const char* stems[] = {"judi", "mabuk"};
    auto sensitive = [&](const std::string& answer) {
        if (words.count(answer))
            return true;
        for (const char* stem : stems)
            if (answer.find(stem) != std::string::npos)
                return true;
        return false;
    };
    const ContentData& data = ContentData::Get();
    for (int level = 0; level < 900; ++level)
        for (const std::string& answer : Answers(level))
            EXPECT_FALSE(sensitive(answer)) << answer << " in level " << level;
    for (size_t level = 0; level < data.classic.size(); ++level)
        for (const std::string& answer : data.classic[level]->answers)
            EXPECT_FALSE(sensitive(answer)) << answer << " in TTS level " << level;
}

// The reviewed lists hold: no variant spelling is asked for (so no level asks for both spellings of
// a word), and a word that uses every letter is one that may be a base word.
TEST(WheelContent, AnswersFollowTheReviewedLists) {
    const ContentData& data = ContentData::Get();
    ASSERT_FALSE(data.spellings.empty());
    ASSERT_FALSE(data.notBase.empty());
    for (int level = 0; level < 900; ++level) {
        std::vector<std::string> answers = Answers(level);
        std::set<std::string> answerSet(answers.begin(), answers.end());
        for (const auto& [standard, variant] : data.spellings) {
            EXPECT_FALSE(answerSet.count(variant))
                << variant << " (for " << standard << ") in level " << level;
        }
        bool base = false;  // a word of every letter that may be a base word
        for (const std::string& answer : answers)
            base |= answer.size() == data.wheel[level]->word.size() && !data.notBase.count(answer);
        EXPECT_TRUE(base) << "no base word in level " << level;
    }
}

// A rare word comes after every other: it is asked only where no other word fits.
int Tier(const std::string& word) {
    if (ContentData::Get().rare.count(word))
        return 3;
    int rank = ContentData::Get().ranks.at(word);
    return rank > 0 && rank <= 1000 ? 0 : rank > 0 && rank <= 3000 ? 1 : 2;
}

// The level generator's layout check: longest first, then the more common, within 10 x 8.
bool FitsBoard(std::vector<std::string> answers) {
    const ContentData& data = ContentData::Get();
    std::sort(answers.begin(), answers.end(), [&](const std::string& a, const std::string& b) {
        if (a.size() != b.size())
            return a.size() > b.size();
        if (data.ranks.at(a) != data.ranks.at(b))
            return data.ranks.at(a) < data.ranks.at(b);
        return a < b;
    });
    Board board = LayOut(answers, false);
    return board.placed == answers.size() && board.width <= 10 && board.height <= 8;
}

// Where a wheel makes a more common word than one of its answers (by tiers: the 1,000, then the
// 3,000 most frequent words, then any word not listed as rare), that word is the answer, unless the
// board cannot take it instead or it is already an answer in as many levels as its cap. Words count
// as answer words when some level asks for them.
TEST(WheelContent, CommonWordsAreAnsweredBeforeRarerOnes) {
    const ContentData& data = ContentData::Get();
    std::map<std::string, int> levelsOf;
    for (int level = 0; level < 900; ++level)
        for (const std::string& answer : Answers(level))
            ++levelsOf[answer];
    for (int level = 0; level < 900; ++level) {
        std::vector<std::string> answers = Answers(level);
        for (const std::string& bonus : SplitBars(data.wheel[level]->validWords)) {
            auto used = levelsOf.find(bonus);
            if (used == levelsOf.end() || used->second >= UseCap(bonus))
                continue;
            for (size_t i = 0; i < answers.size(); ++i) {
                // A word of every letter stays: the level keeps its base word.
                if (answers[i].size() == data.wheel[level]->word.size() || Tier(bonus) >= Tier(answers[i]))
                    continue;
                std::vector<std::string> swapped = answers;
                swapped[i] = bonus;
                EXPECT_FALSE(FitsBoard(swapped)) << "level " << level << " asks for " << answers[i]
                                                 << " while the more common " << bonus << " fits";
            }
        }
    }
}

// Daily levels have at least the median number of bonus words of their wheel size and no fewer
// answers than their neighbours.
TEST(WheelContent, DailyLevelsAreAmongTheBetterOnes) {
    const ContentData& data = ContentData::Get();
    std::map<size_t, std::vector<size_t>> bonusByLetters;
    for (int level = 0; level < 900; ++level)
        bonusByLetters[data.wheel[level]->word.size()].push_back(
            SplitBars(data.wheel[level]->validWords).size());
    for (auto& [letters, counts] : bonusByLetters)
        std::sort(counts.begin(), counts.end());
    for (int level : kDailyLevels) {
        const GameLevel& record = *data.wheel[level];
        const std::vector<size_t>& counts = bonusByLetters[record.word.size()];
        EXPECT_GE(SplitBars(record.validWords).size(), counts[counts.size() / 2]) << "daily level " << level;
        if (level + 1 < 900 && data.wheel[level + 1]->word.size() == record.word.size()) {
            EXPECT_GE(Answers(level).size(), Answers(level + 1).size() - 1) << "daily level " << level;
        }
    }
}

}  // namespace
