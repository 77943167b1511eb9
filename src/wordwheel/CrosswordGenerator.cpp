/*
 * Builds the crossword greedily. Generate sorts the words, then offers them one by one to Insert,
 * which tries every equal letter pair against the placed words, drops the starts that
 * IsValidPosition refuses and keeps the lowest Score. Place then records the winner in the word
 * lists, the letter table and the two spans, which must stay in step because the next Insert reads
 * them all.
 */
#include "wordwheel/CrosswordGenerator.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "board/Letters.h"

std::vector<CrossedWord> CrosswordGenerator::Generate() {
    boardWords.clear();
    crossedWords.clear();
    boardLetters.clear();
    _placedLetters.clear();
    _placedWords.clear();
    _across = {};
    _down = {};
    getIndex = 0;  // so that a second run gives the same layout, not one that skips words
    // Longest first by letters, not bytes; the letters travel with their word through the sort.
    std::vector<std::pair<std::u16string, std::string>> sorted;
    sorted.reserve(words.size());
    // Moving empties the entries of words; the loop after the sort refills them in the new order.
    for (std::string& word : words)
        sorted.emplace_back(Letters::Of(word), std::move(word));
    // The sort has to be stable: words of equal length keep their listed order, and with it the
    // layout stays the same from run to run.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::vector<std::u16string> letters;
    letters.reserve(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        words[i] = std::move(sorted[i].second);
        letters.push_back(std::move(sorted[i].first));
    }

    // This ends because a success puts one more word on the board and a failure moves getIndex
    // forward. If word 1 fails and word 2 is placed, the search restarts at 0 and word 1 is tried
    // again against the larger board.
    for (int index = NewWordIndex(); index >= 0; index = NewWordIndex()) {
        if (Insert(words[index], letters[index])) {
            getIndex = 0;  // the board grew: every word that failed so far gets another chance
        } else {
            // Continue after the word just tried. (Going back to the first copy of a word listed
            // twice would retry the same failures forever.)
            getIndex = index + 1;
        }
    }
    return crossedWords;
}

bool CrosswordGenerator::IsOnBoard(const std::string& word) const {
    // Compared by text, so a word listed twice is placed once and its second copy is skipped.
    return _placedWords.count(word) > 0;
}

int CrosswordGenerator::NewWordIndex() const {
    for (int i = std::max(getIndex, 0); i < static_cast<int>(words.size()); ++i)
        if (!IsOnBoard(words[i]))
            return i;
    return -1;
}

const std::string* CrosswordGenerator::GetNewWord() const {
    int index = NewWordIndex();
    return index < 0 ? nullptr : &words[index];
}

Position CrosswordGenerator::CellOf(Position start, bool horizontal, int k) const {
    // Vertical words step by Step(): from (2, 0), letter 3 lies at (2, -3), or at (2, 3) when RTL
    // is set.
    return horizontal ? Position(start.x + k, start.y) : Position(start.x, start.y + Step() * k);
}

bool CrosswordGenerator::InsertWordToBoard(const std::string& newWord) {
    return Insert(newWord, Letters::Of(newWord));
}

bool CrosswordGenerator::Insert(const std::string& newWord, const std::u16string& letters) {
    if (letters.empty())
        return false;  // an empty answer has no cell to show
    // The first word has nothing to cross, so it goes horizontally at the origin, and the others
    // grow around it.
    if (boardLetters.empty()) {
        Place(newWord, letters, true, Position(0, 0));
        return true;
    }

    int bestScore = INT_MAX;
    bool found = false;
    Position bestStart;
    bool bestHorizontal = true;
    const int d = Step();
    const size_t placedCount = crossedWords.size();
    for (size_t w = 0; w < placedCount; ++w) {
        const CrossedWord& cw = crossedWords[w];
        const std::u16string& boardWord = _placedLetters[w];
        // Same order as GetIntersections: new-word letter, then board-word letter.
        for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
            for (int j = 0; j < static_cast<int>(boardWord.size()); ++j) {
                if (letters[i] != boardWord[j])
                    continue;
                // Walks back from the shared cell to the new word's first letter. With the
                // crossing at (2, 0), i = 1 and d = -1, a vertical word starts at (2, 1), so its
                // letter 1 lands on (2, 0) again.
                Position crossing = CellOf(cw.position, cw.horizontal, j);
                bool horizontal = !cw.horizontal;
                Position start = horizontal ? Position(crossing.x - i, crossing.y)
                                            : Position(crossing.x, crossing.y - d * i);
                if (!IsValidPosition(letters, horizontal, start))
                    continue;
                int score = Score(static_cast<int>(letters.size()), horizontal, start);
                // Strictly less, so the first of several equal scores wins; accepting ties would
                // change existing layouts.
                if (score < bestScore) {
                    bestScore = score;
                    bestStart = start;
                    bestHorizontal = horizontal;
                    found = true;
                }
            }
        }
    }
    if (!found)
        return false;
    Place(newWord, letters, bestHorizontal, bestStart);
    return true;
}

void CrosswordGenerator::Place(const std::string& word, const std::u16string& letters, bool horizontal,
                               Position start) {
    // crossedWords and _placedLetters grow together, since Insert uses one index for both.
    boardWords.push_back(word);
    _placedWords.insert(word);
    crossedWords.push_back(CrossedWord{start, word, horizontal, "", ""});
    _placedLetters.push_back(letters);
    FoldPlaced(_across, _down, start, static_cast<int64_t>(letters.size()), horizontal);
    for (int k = 0; k < static_cast<int>(letters.size()); ++k)
        boardLetters.Add(CellOf(start, horizontal, k), letters[k]);
}

std::vector<PairInt> CrosswordGenerator::GetIntersections(const std::string& newWord,
                                                          const std::string& boardWord) const {
    // The board word's index comes first in each pair. For new word "CAT" and board word "TAP" the
    // result is {1, 1} for A, then {0, 2} for T.
    const std::u16string a = Letters::Of(newWord), b = Letters::Of(boardWord);
    std::vector<PairInt> pairs;
    for (int i = 0; i < static_cast<int>(a.size()); ++i)
        for (int j = 0; j < static_cast<int>(b.size()); ++j)
            if (a[i] == b[j])
                pairs.push_back(PairInt{j, i});
    return pairs;
}

bool CrosswordGenerator::CheckValidPosition(const std::string& word, bool horizontal, Position start) const {
    return IsValidPosition(Letters::Of(word), horizontal, start);
}

// Checks conflicts only, not that the word crosses anything; Insert guarantees that by deriving
// each start from a shared letter. An empty word passes, which is why Insert rejects it
// beforehand.
bool CrosswordGenerator::IsValidPosition(const std::u16string& word, bool horizontal, Position start) const {
    const int d = Step();
    const int last = static_cast<int>(word.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        Position p = CellOf(start, horizontal, k);
        const char16_t* letter = boardLetters.Find(p);
        if (letter && *letter != word[k])
            return false;
        // The cells just before the first letter and just after the last must be empty, or the
        // word would read on into its neighbour.
        if (k == 0) {
            Position before = horizontal ? Position(p.x - 1, p.y) : Position(p.x, p.y - d);
            if (boardLetters.Contains(before))
                return false;
        }
        if (k == last) {
            Position after = horizontal ? Position(p.x + 1, p.y) : Position(p.x, p.y + d);
            if (boardLetters.Contains(after))
                return false;
        }
        if (letter)
            continue;  // a crossing: the word across it may touch its neighbours
        // A newly filled cell may not touch letters beside the word, as they would form an
        // unintended word. Both sides are tested, so the sign of Step() does not matter here.
        bool sideTaken = horizontal ? boardLetters.Contains(Position(p.x, p.y + 1)) ||
                                          boardLetters.Contains(Position(p.x, p.y - 1))
                                    : boardLetters.Contains(Position(p.x - 1, p.y)) ||
                                          boardLetters.Contains(Position(p.x + 1, p.y));
        if (sideTaken)
            return false;
    }
    return true;
}

void CrosswordGenerator::Span::Fold(int64_t low, int64_t high) {
    // An empty span has min above max, so the first Fold sets both ends.
    min = std::min(min, low);
    max = std::max(max, high);
}

// Writes to the spans it is given: Place passes the members, Score passes copies. Each range is as
// long as the word: a downward word of 4 letters from y = 1 fills 1 to -2 and folds -3 to 1, size
// 4.
void CrosswordGenerator::FoldPlaced(Span& across, Span& down, Position start, int64_t length,
                                    bool horizontal) const {
    if (horizontal)
        across.Fold(start.x, start.x + length);
    else if (RTL)
        down.Fold(start.y, start.y + length);
    else
        down.Fold(start.y - length, start.y);
}

int CrosswordGenerator::GetScore(const std::string& word, bool horizontal, Position start) const {
    return Score(Letters::Count(word), horizontal, start);
}

int CrosswordGenerator::Score(int wordLength, bool horizontal, Position start) const {
    // Copies, so that rating a candidate leaves the real extent untouched.
    Span across = _across;
    Span down = _down;
    FoldPlaced(across, down, start, wordLength, horizontal);

    // 64-bit so that a span with no word in it (only when called on a board missing one
    // orientation) cannot overflow; such a score is clamped.
    const int64_t width = across.Size();
    const int64_t height = down.Size();
    // Lower is better, and wide beats tall. 5 by 3 scores 8; 4 by 6 scores 10 + 2 + 5 = 17; 9 by 3
    // scores 12 + 6 + 1 = 19, as its width exceeds its height by more than 4.
    int64_t score = width + height;
    if (width < height)
        score += (height - width) + 5;  // taller than wide
    if (width - height > 4)
        score += (width - height) + 1;  // much wider than tall
    return static_cast<int>(std::clamp<int64_t>(score, INT_MIN, INT_MAX));
}
