#pragma once
// Turns a TTS level record into its placed words: the record gives every answer's place and
// direction, so nothing is laid out here. Each word also gets the letters of its tray: the answer,
// then fillers from the pool (the extra letters followed by the answers so far) up to maxlength.
#include <vector>

#include "board/CrossedWord.h"
#include "crossword/ClassicGameLevel.h"

namespace Orvane::Main::ClassicMode {

class ClassicInGameCrosswordGenerator {
  public:
    std::vector<CrossedWord> crossedWords;

    // One placed word per answer, in answer order. Lengths count letters, not bytes.
    std::vector<CrossedWord> Generate(const ClassicGameLevel& classicGameLevel);
};

}  // namespace Orvane::Main::ClassicMode
