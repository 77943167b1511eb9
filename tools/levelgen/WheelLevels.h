#pragma once
// Builds the 900 word-wheel levels: one common base word per level, its answers chosen among the
// common words its letters make and kept only when the game's own layout generator places them all
// on a compact board.
#include <string>
#include <vector>

#include "Lexicon.h"

struct WheelLevel {
    std::string base;                     // the base word (an answer that uses every letter)
    std::string word;                     // the wheel: the base word's letters, sorted
    std::vector<std::string> answers;     // longest first
    std::vector<std::string> validWords;  // bonus words, sorted
    int width = 0;                        // board size in cells as the generator lays it out
    int height = 0;
};

// A stretch of levels with one wheel size. The answer count rises through the band from minAnswers
// to one below maxAnswers; every fifth level asks one more, up to maxAnswers.
struct WheelBand {
    int firstLevel;
    int levelCount;
    int letters;
    int minAnswers;
    int maxAnswers;
};

const std::vector<WheelBand>& WheelBands();
int TargetAnswers(const WheelBand& band, int level);

constexpr int kWheelMaxWidth = 10;
constexpr int kWheelMaxHeight = 8;
constexpr int kCommonRank = 8000;  // answers come from this many most frequent words
constexpr int kVeryCommonRank = 3000;
constexpr int kMaxAnswerUses = 60;      // no word is an answer in more levels than this
constexpr int kMaxRareAnswerUses = 15;  // nor a rare one in more than this
constexpr size_t kMaxWheelLetters = 8;

// Empty when some level cannot be filled (the reason goes to `error`).
std::vector<WheelLevel> BuildWheelLevels(const Lexicon& lexicon, const std::vector<int>& dailyLevels,
                                         std::string& error);

// Board size of the generator's layout of `answers`; false when it leaves a word out.
bool LayOut(const std::vector<std::string>& answers, int& width, int& height);
