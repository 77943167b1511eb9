#pragma once
// One placed word of a crossword: where its first letter is and which way it runs.
#include <string>

#include "board/Position.h"

struct CrossedWord {
    Position position;
    std::string word;  // in the letter case of the level data
    bool horizontal = true;
    std::string clue;     // TTS question; empty in the word-wheel mode
    std::string letters;  // TTS tray letters; empty in the word-wheel mode

    bool operator==(const CrossedWord& other) const = default;
};
