#pragma once
// A word-wheel level as shipped: the wheel letters and two "|"-separated word lists.
#include <string>

#include "platform/Result.h"

struct GameLevel {
    std::string word;        // wheel letters, one character each
    std::string answers;     // words to find, "|"-separated, in one letter case
    std::string validWords;  // further accepted words (extra words), "|"-separated, lower case

    // The shipped levels hold at most a dozen answers; far more is a damaged file whose layout would
    // keep the level screen from opening for minutes.
    static constexpr int kMaxAnswers = 64;
    // The same for the wheel: the shipped ones have at most 8 letters, and an answer is no longer
    // than its wheel, so this also bounds the work of laying out every answer.
    static constexpr int kMaxWheelLetters = 24;

    // Reads the JSON form {"word": ..., "answers": ..., "validWords": ...}. Refuses a level that cannot
    // be played through: no letters or more than kMaxWheelLetters, no answer or more than kMaxAnswers,
    // or an answer the wheel's letters cannot spell. The error names the field.
    static engine::Result<GameLevel> Parse(const std::string& text);
};
