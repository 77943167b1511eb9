// Checks of the shipped TTS levels: record invariants, true-crossword rules, board scale, clues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "ContentData.h"
#include "board/Position.h"
#include "crossword/ClassicInGameCrosswordGenerator.h"
#include "crossword/ClueNumbers.h"
#include "data/Const.h"

namespace {

// One square of the board while a level is checked. A letter of 0 means nothing is written yet,
// and -1 means no answer covers the square in that direction.
struct Box {
    char letter = 0;
    int across = -1;  // question whose horizontal answer covers the box
    int down = -1;
};

// Rows count upwards, so a down answer moves towards smaller y: one starting at (2, 5) has its
// letter k = 3 at (2, 2).
Position CellOf(const ClassicGameLevel& level, size_t question, int k) {
    return level.isHorizontal[question] ? Position(level.positionx[question] + k, level.positiony[question])
                                        : Position(level.positionx[question], level.positiony[question] - k);
}

// The board fitting of the TTS screen: available width 1080 - 148, height 450, never enlarged.
double BoardScale(int columns, int rows) {
    const double pitch = 80.0 * (1.0 + Const::CELL_GAP_COEF);
    // A row of n boxes spans n - 1 pitches plus one full box, since no gap follows the last box.
    const double width = (columns - 1) * pitch + 80.0, height = (rows - 1) * pitch + 80.0;
    const double available = 1080.0 - 148.0;
    // A board relatively narrower than the available area is limited by its height, otherwise by
    // its width.
    double scale = width / height < available / 450.0 ? 450.0 / height : available / width;
    return std::min(scale, 1.0);
}

// Splits a clue that is not a written one into the words it names: "Guru, wali" gives "guru" and
// "wali", and "Lawan kata Besar" gives "besar". Only the first letter of each piece is lowered, so
// a capital further in survives and fails the caller's IsLowerAz check.
std::vector<std::string> ClueWords(const std::string& clue) {
    std::string text = clue;
    if (text.rfind("Lawan kata ", 0) == 0)
        text = text.substr(11);
    std::vector<std::string> words;
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        // For a piece of blanks only, find_first_not_of returns npos and everything is erased. The
        // empty piece is still pushed, so the caller's checks refuse it.
        piece.erase(0, piece.find_first_not_of(' '));
        if (!piece.empty())
            piece[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(piece[0])));
        words.push_back(piece);
    }
    return words;
}

// Lays the answers on a sparse grid, then checks neighbouring boxes, connectivity and board size,
// in that order, because the later steps read the owners stored by the first. The checks are
// EXPECTs, so one bad box does not hide the others.
void CheckCrossword(const ClassicGameLevel& level) {
    const size_t count = level.answers.size();
    std::map<std::pair<int, int>, Box> boxes;
    for (size_t q = 0; q < count; ++q)
        for (int k = 0; k < static_cast<int>(level.answers[q].size()); ++k) {
            Position cell = CellOf(level, q, k);
            Box& box = boxes[{cell.x, cell.y}];
            // The reference picks the slot for this answer's direction. A crossing fills both
            // slots of a box; finding the same slot already taken means two parallel answers share
            // the box.
            int& owner = level.isHorizontal[q] ? box.across : box.down;
            EXPECT_EQ(owner, -1) << level.answers[q] << " overlaps a parallel answer";
            owner = static_cast<int>(q);
            if (box.letter != 0) {
                EXPECT_EQ(box.letter, level.answers[q][k])
                    << "crossing letters differ in " << level.answers[q];
            }
            box.letter = level.answers[q][k];
        }
    // Side by side boxes belong to one answer in that direction: nothing touches except where it crosses.
    std::vector<std::set<int>> crosses(count);
    int minX = 1 << 20, maxX = -(1 << 20), minY = 1 << 20, maxY = -(1 << 20);
    for (const auto& [cell, box] : boxes) {
        auto [x, y] = cell;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
        // Looking only right and below is enough: each touching pair is met once, from its left or
        // upper box.
        auto right = boxes.find({x + 1, y});
        if (right != boxes.end()) {
            // The test for >= 0 is needed because two down answers standing side by side both have
            // across = -1, which would otherwise compare as equal.
            EXPECT_TRUE(box.across >= 0 && box.across == right->second.across)
                << "boxes touch at " << x << "," << y;
        }
        auto below = boxes.find({x, y - 1});
        if (below != boxes.end()) {
            EXPECT_TRUE(box.down >= 0 && box.down == below->second.down)
                << "boxes touch at " << x << "," << y;
        }
        // Recorded in both directions so that the search below can follow a crossing from either
        // answer.
        if (box.across >= 0 && box.down >= 0) {
            crosses[box.across].insert(box.down);
            crosses[box.down].insert(box.across);
        }
    }
    // Walks the crossings from question 0. An answer is queued only when its insertion into
    // reached is new, so loops in the crossword end, and the final size equals the question count
    // only if the answers form one piece.
    std::set<int> reached = {0};
    std::vector<int> queue = {0};
    while (!queue.empty()) {
        int q = queue.back();
        queue.pop_back();
        for (int other : crosses[q])
            if (reached.insert(other).second)
                queue.push_back(other);
    }
    EXPECT_EQ(reached.size(), count) << "the answers are not all connected";
    for (size_t q = 0; q < count; ++q)
        EXPECT_FALSE(crosses[q].empty()) << level.answers[q] << " crosses no other answer";
    // Both ends are inclusive, hence the + 1: x from -2 to 3 is 6 columns.
    int columns = maxX - minX + 1, rows = maxY - minY + 1;
    EXPECT_LE(rows, 7);
    EXPECT_GE(BoardScale(columns, rows), 0.6) << columns << " x " << rows;
}

// Compares each question with the one before it. All across answers come first, by row from the
// top and then from the left; the down answers follow, by column from the left and then from the
// top.
void CheckOrder(const ClassicGameLevel& level) {
    for (size_t q = 1; q < level.answers.size(); ++q) {
        bool h0 = level.isHorizontal[q - 1], h1 = level.isHorizontal[q];
        // Negating y turns "higher row first" into ascending order: across answers on rows 4 and 2
        // get keys starting with -4 and -2.
        auto key = [&](size_t i) {
            return level.isHorizontal[i] ? std::make_pair(-level.positiony[i], level.positionx[i])
                                         : std::make_pair(level.positionx[i], -level.positiony[i]);
        };
        EXPECT_FALSE(!h0 && h1) << "an across answer follows a down answer";
        if (h0 == h1) {
            // The comparison is strict, so two answers of one direction with the same starting box
            // fail as well.
            EXPECT_LT(key(q - 1), key(q)) << level.answers[q - 1] << " before " << level.answers[q];
        }
    }
}

// True only for an exact match with a quoted text that clues.txt lists for this very answer; the
// same text listed under another answer does not count.
bool IsWritten(const ContentData& data, const std::string& answer, const std::string& clue) {
    auto found = data.writtenClues.find(answer);
    return found != data.writtenClues.end() && found->second.count(clue) > 0;
}

// The words of a written clue, lower case, three letters or more.
std::vector<std::string> Mentions(const std::string& clue) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed. Any character
    // that is not a letter separates words, so "Alat di dapur" gives "alat" and "dapur", with "di"
    // dropped as too short.
    for (char c : clue + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (word.size() >= 3)
            words.push_back(word);
        word.clear();
    }
    return words;
}

// Applies the common rules to each clue, then splits by kind: a written clue is searched for
// answers it gives away, while any other clue must be a list of one to three known words. Both
// sets cover one level, so texts and words may come back in another level.
void CheckClues(const ContentData& data, const ClassicGameLevel& level) {
    std::set<std::string> clues, clueWords;
    for (size_t q = 0; q < level.answers.size(); ++q) {
        const std::string& answer = level.answers[q];
        const std::string& clue = level.clues[q];
        // A failed ASSERT returns from this helper alone, and the test goes on with the next
        // level. It has to precede the reading of clue[0].
        ASSERT_FALSE(clue.empty()) << answer;
        // Two lines of the clue box on the narrowest phone window hold about 60 characters.
        EXPECT_LE(clue.size(), 56u) << "clue \"" << clue << "\" is too long for the clue box";
        // A clue opens with a capital letter, or with "... " when it is a fill-in.
        EXPECT_TRUE((clue[0] >= 'A' && clue[0] <= 'Z') || clue.rfind("... ", 0) == 0) << clue;
        EXPECT_TRUE(clues.insert(clue).second) << "clue \"" << clue << "\" twice";
        // The two directions differ. A clue word may not contain an answer of any length, but
        // being contained in one counts only from four letters: "tas" may appear beside the answer
        // "batas", while "batasan" may not.
        if (IsWritten(data, answer, clue)) {
            // A definition or fill-in names no answer of the level, its own included.
            for (const std::string& word : Mentions(clue))
                for (const std::string& other : level.answers)
                    EXPECT_TRUE(word.find(other) == std::string::npos &&
                                (word.size() < 4 || other.find(word) == std::string::npos))
                        << "clue \"" << clue << "\" names the answer " << other;
            continue;
        }
        std::vector<std::string> words = ClueWords(clue);
        EXPECT_GE(words.size(), 1u);
        EXPECT_LE(words.size(), 3u) << clue;
        for (const std::string& word : words) {
            EXPECT_TRUE(IsLowerAz(word) && data.ranks.count(word)) << "\"" << word << "\" in " << clue;
            EXPECT_FALSE(data.blocked.count(word)) << word;
            // Holds across the clues of the level, so "Guru, wali" and "Guru, dosen" cannot stand
            // together. Written clues have left the loop by now and are not counted.
            EXPECT_TRUE(clueWords.insert(word).second) << "two clues name " << word;
            for (const std::string& other : level.answers)
                EXPECT_TRUE(word.find(other) == std::string::npos && other.find(word) == std::string::npos)
                    << "clue \"" << clue << "\" holds or is held by the answer " << other;
        }
    }
}

// Runs through the levels in order, since the question count is compared with that of the level
// before. The missing-level check is an ASSERT because the level is dereferenced right after it;
// the remaining checks here are EXPECTs, so one run reports faults in many levels.
TEST(TtsContent, EveryLevelIsATrueCrosswordWithGoodClues) {
    const ContentData& data = ContentData::Get();
    std::set<std::vector<std::string>> seen;
    size_t previousCount = 0;
    for (int i = 0; i < Const::CLASSIC_TOTAL_LEVEL; ++i) {
        SCOPED_TRACE("classic/Level_" + std::to_string(i));
        ASSERT_TRUE(data.classic[i].has_value());
        const ClassicGameLevel& level = *data.classic[i];
        const size_t count = level.answers.size();
        EXPECT_GE(count, 5u);
        EXPECT_LE(count, 14u);
        // Allows a drop of one question: after a level with 8, 7 passes and 6 fails. The first
        // level compares with 0 and passes.
        EXPECT_GE(count + 1, previousCount) << "question count drops";
        previousCount = count;
        // Levels count as the same only when they hold the same answers in the same order.
        EXPECT_TRUE(seen.insert(level.answers).second) << "the same level twice";
        std::set<std::string> answers(level.answers.begin(), level.answers.end());
        EXPECT_EQ(answers.size(), count) << "an answer repeats";
        size_t longest = 0;
        for (const std::string& answer : level.answers) {
            EXPECT_TRUE(IsLowerAz(answer)) << answer;
            EXPECT_GE(answer.size(), 3u);
            EXPECT_LE(answer.size(), 8u);
            EXPECT_TRUE(data.ranks.count(answer)) << answer << " is not a valid word";
            EXPECT_FALSE(data.blocked.count(answer)) << answer;
            EXPECT_FALSE(data.notAnswers.count(answer)) << answer << " is kept out of answers";
            longest = std::max(longest, answer.size());
        }
        EXPECT_EQ(level.maxlength, static_cast<int>(longest));
        EXPECT_TRUE(level.extraLetters.empty() || IsLowerAz(level.extraLetters)) << level.extraLetters;
        // Each tray takes its fillers from the front of extraLetters + the answers so far.
        std::string pool = level.extraLetters;
        for (const std::string& answer : level.answers) {
            pool += answer;
            // The letters needed to bring the tray up to maxlength: with maxlength 7, a
            // four-letter answer needs 3. The pool already includes the answer itself, so the
            // stricter check is the second one, which wants extraLetters alone to cover the fill.
            size_t fill = level.maxlength - answer.size();
            EXPECT_GE(pool.size(), fill);
            EXPECT_GE(level.extraLetters.size(), fill) << "fillers of " << answer << " come from the answers";
        }
        CheckCrossword(level);
        CheckOrder(level);
        CheckClues(data, level);
    }
    EXPECT_EQ(data.classic.front()->answers.size(), 5u);
    EXPECT_GE(data.classic.back()->answers.size(), 13u);
}

// A player tells answers apart by their clues: no clue serves two answers of one length, and
// "Lawan kata X" always asks for X's one main opposite.
TEST(TtsContent, EveryClueServesOneAnswer) {
    const ContentData& data = ContentData::Get();
    std::map<std::pair<std::string, size_t>, std::set<std::string>> answersOfClue;
    std::map<std::string, std::set<std::string>> answersOfOpposite;
    for (const auto& level : data.classic)
        for (size_t q = 0; q < level->answers.size(); ++q) {
            const std::string& clue = level->clues[q];
            // The answer's length is part of the key because the player sees the number of boxes:
            // one clue may serve "kota" and "negara", but not two different four-letter answers.
            // The set lets the same answer return with the same clue in several levels.
            answersOfClue[{clue, level->answers[q].size()}].insert(level->answers[q]);
            if (clue.rfind("Lawan kata ", 0) == 0)
                answersOfOpposite[clue].insert(level->answers[q]);
        }
    // When a set holds more than one answer, its first and last elements are two different ones,
    // so the message can name a clashing pair.
    for (const auto& [clue, answers] : answersOfClue)
        EXPECT_EQ(answers.size(), 1u)
            << "\"" << clue.first << "\" serves " << *answers.begin() << " and " << *answers.rbegin();
    for (const auto& [clue, answers] : answersOfOpposite)
        EXPECT_EQ(answers.size(), 1u)
            << "\"" << clue << "\" serves " << *answers.begin() << " and " << *answers.rbegin();
}

// At least three in five questions are definitions or fill-ins; an answer that recurs and has
// more than one reviewed clue does not always carry the same one; no variant spelling and no word
// kept out of TTS is asked for.
TEST(TtsContent, CluesAreVariedAndFollowTheReviewedLists) {
    const ContentData& data = ContentData::Get();
    // With an empty list the check against it below would pass without testing anything.
    ASSERT_FALSE(data.notTtsAnswers.empty());
    std::set<std::string> variants;
    for (const auto& [standard, variant] : data.spellings)
        variants.insert(variant);
    int questions = 0, written = 0;
    std::map<std::string, std::set<std::string>> cluesOf;
    std::map<std::string, int> levelsOf;
    for (const auto& level : data.classic)
        for (size_t q = 0; q < level->answers.size(); ++q) {
            const std::string& answer = level->answers[q];
            ++questions;
            // The bool adds 1 for a written clue and 0 for any other.
            written += IsWritten(data, answer, level->clues[q]);
            cluesOf[answer].insert(level->clues[q]);
            ++levelsOf[answer];
            EXPECT_FALSE(variants.count(answer)) << answer;
            EXPECT_FALSE(data.notTtsAnswers.count(answer)) << answer << " is kept out of TTS";
        }
    // Three in five without division: of 100 questions, 60 written clues give 300 >= 300 and pass,
    // while 59 give 295 and fail.
    EXPECT_GE(written * 5, questions * 3) << written << " of " << questions << " clues are written";
    for (const auto& [answer, levels] : levelsOf) {
        auto reviewed = data.reviewedClueCount.find(answer);
        // Variety is asked only where it is possible: the answer occurs at least twice and has at
        // least two reviewed clue lines to choose from.
        if (levels >= 2 && reviewed != data.reviewedClueCount.end() && reviewed->second >= 2) {
            EXPECT_GE(cluesOf[answer].size(), 2u) << answer << " carries one clue in " << levels << " levels";
        }
    }
}

// Pins BoardScale with worked sizes. Eleven columns by seven rows measure 944 x 598.4, so height
// decides and gives about 0.75. Seventeen by four measure 1462.4 x 339.2, so width decides and
// gives about 0.64. Five by three would grow to about 1.78 and is capped at 1.
TEST(TtsContent, BoardScaleFollowsTheScreenFitting) {
    struct Case {
        int columns, rows;
        double scale;
    } cases[] = {{5, 3, 1.0},
                 {11, 7, 450.0 / 598.4},
                 {13, 7, 450.0 / 598.4},
                 {8, 8, 450.0 / 684.8},
                 {17, 4, 932.0 / 1462.4}};
    for (const Case& c : cases)
        EXPECT_NEAR(BoardScale(c.columns, c.rows), c.scale, 1e-6) << c.columns << " x " << c.rows;
    // Nine rows are 771.2 high, which gives about 0.58, under the 0.6 that CheckCrossword demands.
    EXPECT_LT(BoardScale(11, 9), 0.6);
}

// Clues a reader found wrong or loose stay out: a thesaurus sense that does not fit the answer.
TEST(TtsContent, CluesFoundWrongDoNotComeBack) {
    // Each entry refuses one exact pairing, capitals and punctuation included. The same clue on
    // another answer, or a reworded clue on the same answer, passes here.
    const std::pair<const char*, const char*> refused[] = {
        {"pengasuh", "Guru, wali"},
        {"mahir", "Pandai, kuat"},
        {"tahap", "Bagian, derajat"},
        {"jari", "Ruas di ujung tangan"},
        {"tas", "Wadah bawaan bertali"},
        {"wasiat", "Pesan"},
        {"kaca", "Cermin"},
        {"anak", "Bocah, putra"},
        {"ketua", "Presiden, pemimpin"},
        {"percuma", "Gratis"},
        {"kalah", "Menyerah, tunduk"},
        {"benar", "Jujur, adil"},
    };
    for (const auto& level : ContentData::Get().classic)
        for (size_t q = 0; q < level->answers.size(); ++q)
            for (const auto& [answer, clue] : refused)
                EXPECT_FALSE(level->answers[q] == answer && level->clues[q] == clue)
                    << answer << ": " << clue;
}

}  // namespace

// Generates the questions as the game does and checks the numbers by position alone, without
// relying on the order of the questions.
TEST(TtsContent, EveryQuestionIsNumberedInReadingOrder) {
    const auto& levels = ContentData::Get().classic;
    for (size_t index = 0; index < levels.size(); ++index) {
        ASSERT_TRUE(levels[index]) << "TTS level " << index;
        const std::vector<CrossedWord> questions =
            Orvane::Main::ClassicMode::ClassicInGameCrosswordGenerator().Generate(*levels[index]);
        const std::vector<int> numbers = ClueNumbers::Of(questions);
        ASSERT_EQ(numbers.size(), questions.size());
        // Starting boxes in reading order: top row first (rows count upwards), then left to right.
        std::map<std::pair<int, int>, int> numberOfStart;  // (-y, x) -> number
        for (size_t q = 0; q < questions.size(); ++q) {
            // emplace keeps the number stored first, so an across and a down answer that start in
            // one box must carry the same number.
            auto [it, added] = numberOfStart.emplace(
                std::make_pair(-questions[q].position.y, questions[q].position.x), numbers[q]);
            EXPECT_EQ(it->second, numbers[q]) << "TTS level " << index << ": two numbers on one box";
        }
        // The map iterates in reading order because y is negated: starts at (3, 5) and (0, 4) have
        // keys (-5, 3) and (-4, 0), and must be numbered 1 and 2.
        int expected = 1;
        for (const auto& [start, number] : numberOfStart)
            EXPECT_EQ(number, expected++) << "TTS level " << index << ": numbers skip or go back";
    }
}
