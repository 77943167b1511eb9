#pragma once
// Crossword numbering as newspapers print it: every question's first box gets a number, counted in
// reading order (top row first, left to right); an across and a down question that start in the same
// box share its number.
#include <vector>

#include "board/CrossedWord.h"

namespace ClueNumbers {

// The number of each question, in question order (1 is the first in reading order).
std::vector<int> Of(const std::vector<CrossedWord>& questions);

}  // namespace ClueNumbers
