#pragma once
// Lays out a level's answers as a small crossword. Deterministic: the same answer list always gives
// the same words in the same order at the same places, which saved level progress relies on.
// Longest words go first; each later word crosses a placed one; words touch only where they cross;
// the most compact placement wins, ties to the first one found. Letters are UTF-16 units (Letters.h).
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/CrossedWord.h"
#include "board/PairInt.h"
#include "board/Position.h"
#include "wordwheel/BoardLetters.h"

class CrosswordGenerator {
  public:
    std::vector<std::string> words;  // the answers; replaced by the length-sorted copy in Generate
    bool RTL = false;                // vertical words run toward increasing y
    std::vector<std::string> boardWords;
    std::vector<CrossedWord> crossedWords;  // the result, in placement order
    BoardLetters boardLetters;
    int getIndex = 0;

    void SetWords(std::vector<std::string> newWords) { words = std::move(newWords); }

    // Places every word it can; words that cannot be joined to the board are left out.
    std::vector<CrossedWord> Generate();

    // The steps of Generate, public so that tests can check each rule on its own.
    // The first word at or after getIndex that is not on the board yet, or nullptr.
    const std::string* GetNewWord() const;
    bool InsertWordToBoard(const std::string& newWord);
    std::vector<PairInt> GetIntersections(const std::string& newWord, const std::string& boardWord) const;
    bool CheckValidPosition(const std::string& word, bool horizontal, Position start) const;
    int GetScore(const std::string& word, bool horizontal, Position start) const;

  private:
    int Step() const { return RTL ? 1 : -1; }
    Position CellOf(Position start, bool horizontal, int k) const;
    bool IsOnBoard(const std::string& word) const;
    int NewWordIndex() const;  // index of GetNewWord's word in `words`, or -1
    bool Insert(const std::string& word, const std::u16string& letters);
    bool IsValidPosition(const std::u16string& letters, bool horizontal, Position start) const;
    int Score(int wordLength, bool horizontal, Position start) const;
    void Place(const std::string& word, const std::u16string& letters, bool horizontal, Position start);

    // The extent of the placed words on one axis; kept as words are placed, so that scoring a
    // candidate does not walk the whole board.
    struct Span {
        int64_t min = INT32_MAX;
        int64_t max = INT32_MIN;
        void Fold(int64_t low, int64_t high);
        int64_t Size() const { return max - min; }
    };
    void FoldPlaced(Span& across, Span& down, Position start, int64_t length, bool horizontal) const;

    std::vector<std::u16string> _placedLetters;    // the letters of crossedWords, same order
    std::unordered_set<std::string> _placedWords;  // boardWords, for a lookup in constant time
    Span _across, _down;                           // of the placed words
};
