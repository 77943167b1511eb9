#pragma once
// A word-wheel level as shipped: the wheel letters and two "|"-separated word lists.
#include <string>

#include "platform/Result.h"

struct GameLevel {
    std::string word;        // wheel letters, one character each
    std::string answers;     // words to find, "|"-separated, in one letter case
    std::string validWords;  // further accepted words (extra words), "|"-separated, lower case

    // Reads the JSON form {"word": ..., "answers": ..., "validWords": ...}. The error names the field.
    static engine::Result<GameLevel> Parse(const std::string& text);
};
