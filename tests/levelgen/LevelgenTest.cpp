// The level generator's word and clue rules on a small set of word lists made for the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Clues.h"
#include "Lexicon.h"
#include "TtsLevels.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(SARUMPA_TEST_SOURCE_DIR) + "/tests/levelgen/fixtures/" + name;
}

LexiconSources FixtureSources() {
    return {Fixture("id.dic"),
            Fixture("id.aff"),
            Fixture("th.dat"),
            Fixture("frequency.json"),
            Fixture("names.json"),
            Fixture("blocklist.txt"),
            Fixture("notanswers.txt"),
            Fixture("notbase.txt"),
            Fixture("spellings.txt"),
            Fixture("clues.txt"),
            ""};
}

class Levelgen : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(lexicon.Load(FixtureSources(), error)) << error;
    }
    std::vector<std::string> PoolClues(const std::string& word) const {
        for (const PoolWord& entry : TtsAnswerPool(lexicon))
            if (entry.word == word) {
                std::vector<std::string> texts;
                for (const Clue& clue : entry.clues)
                    texts.push_back(clue.text);
                return texts;
            }
        return {};
    }
    Lexicon lexicon;
};

TEST_F(Levelgen, AnswerWordsFollowTheReviewedLists) {
    struct Case {
        const char* word;
        bool answer;
        const char* why;
    } cases[] = {
        {"andal", true, "the standard spelling"},
        {"handal", false, "a variant spelling"},
        {"lah", false, "kept out of answers"},
        {"kotor", false, "blocked"},
        {"aku", true, "a short headword"},
        {"akui", false, "a short form built by the affix rules"},
        {"budi", true, "a name the thesaurus gives a meaning"},
        {"rumah", false, "a name with no meaning of its own in the lists"},
        {"tiada", true, "a plain word"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lexicon.IsAnswerWord(c.word, Lexicon::kNotRanked), c.answer) << c.word << ": " << c.why;
    EXPECT_TRUE(lexicon.IsValid("akui"));  // still a bonus word
    EXPECT_FALSE(lexicon.IsValid("kotor"));
    EXPECT_FALSE(lexicon.IsAnswerWord("kuno", lexicon.Rank("kuno") - 1)) << "beyond the frequency cut";
    // A bare -kan verb whose di- form exists reads as an order: never a base word.
    EXPECT_TRUE(lexicon.IsAnswerWord("katakan", Lexicon::kNotRanked));
    EXPECT_FALSE(lexicon.IsBaseWord("katakan", Lexicon::kNotRanked));
    EXPECT_TRUE(lexicon.IsBaseWord("tiada", Lexicon::kNotRanked));
}

// Reviewed lines: synonyms, an antonym, written clues, an exclusion. A clue word that gives the
// answer away, a written clue that names it and a blocked clue word are refused.
TEST_F(Levelgen, ReviewedCluesAreReadAndCheckedAgainstTheAnswer) {
    struct Case {
        const char* answer;
        std::vector<std::string> clues;
    } cases[] = {
        {"ada", {"Hadir"}},  // "tiada" holds the answer
        {"buah", {"Hasil pohon yang enak dimakan", "... hati"}},
        {"puas", {}},    // "Rasa puas" names it
        {"bersih", {}},  // its antonym is blocked
        {"rumah", {}},   // excluded
        {"kuno", {"Lawan kata baru"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const Clue& clue : MakeClues(lexicon, c.answer))
            texts.push_back(clue.text);
        EXPECT_EQ(texts, c.clues) << c.answer;
    }
    std::vector<Clue> written = MakeClues(lexicon, "buah");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_TRUE(written[0].written);
    EXPECT_EQ(written[0].mentions, (std::vector<std::string>{"hasil", "pohon", "yang", "enak", "dimakan"}));
}

// "Lawan kata X" asks for X's main opposite only: "baru" is the opposite of "lama" (more common than
// "tua"), so "tua" is asked as the opposite of "muda" instead.
TEST_F(Levelgen, AnAntonymClueNamesAWordWhoseMainOppositeIsTheAnswer) {
    std::vector<Clue> tua = MakeClues(lexicon, "tua");
    ASSERT_EQ(tua.size(), 1u);
    EXPECT_EQ(tua[0].text, "Lawan kata muda");
    std::vector<Clue> lama = MakeClues(lexicon, "lama");
    ASSERT_EQ(lama.size(), 1u);
    EXPECT_EQ(lama[0].text, "Lawan kata baru");
    EXPECT_TRUE(MakeClues(lexicon, "muda").empty()) << "the main opposite of tua is baru";
}

// The pool gives each clue to one answer of a length and each antonym clue to one answer; reviewed
// words claim first, then the more common. Pronouns come in only with a reviewed clue.
TEST_F(Levelgen, ThePoolGivesEveryClueToOneAnswer) {
    EXPECT_EQ(PoolClues("benar"), (std::vector<std::string>{"Sahih"}));
    EXPECT_TRUE(PoolClues("betul").empty()) << "the rarer betul loses the shared clue";
    EXPECT_EQ(PoolClues("kuno"), (std::vector<std::string>{"Lawan kata baru"}));
    EXPECT_TRUE(PoolClues("lama").empty()) << "the reviewed kuno claims \"Lawan kata baru\" first";
    EXPECT_EQ(PoolClues("dia"), (std::vector<std::string>{"Orang yang dibicarakan"}));
    EXPECT_TRUE(PoolClues("kami").empty()) << "a pronoun without a reviewed clue";
    EXPECT_TRUE(PoolClues("puas").empty());
    std::vector<std::string> claimed;
    for (const PoolWord& entry : TtsAnswerPool(lexicon))
        for (const Clue& clue : entry.clues) {
            std::string key =
                clue.text +
                (clue.text.rfind("Lawan kata ", 0) == 0 ? "" : "/" + std::to_string(entry.word.size()));
            EXPECT_EQ(std::count(claimed.begin(), claimed.end(), key), 0) << key;
            claimed.push_back(key);
        }
}

TEST_F(Levelgen, AMissingSourceIsReportedByName) {
    LexiconSources sources = FixtureSources();
    sources.cluesPath = Fixture("no-such-clues.txt");
    Lexicon missing;
    std::string error;
    EXPECT_FALSE(missing.Load(sources, error));
    EXPECT_NE(error.find("no-such-clues.txt"), std::string::npos) << error;
}

}  // namespace
