// Numbering of the TTS questions as a newspaper prints it.
#include "crossword/ClueNumbers.h"

#include <gtest/gtest.h>

namespace {

// Only the place and the direction are filled in, since the cases below vary nothing else; the
// other fields keep their defaults.
CrossedWord At(int x, int y, bool horizontal) {
    CrossedWord word;
    word.position = Position(x, y);
    word.horizontal = horizontal;
    return word;
}

}  // namespace

TEST(ClueNumbers, CountInReadingOrderAndShareAStartingBox) {
    struct Case {
        const char* what;
        std::vector<CrossedWord> questions;
        std::vector<int> numbers;
    };
    // Each number belongs to the question at the same index, so the input order survives. In the
    // third case the box at (2, 2) is in the higher row and takes 1 for both its words, and (0, 1)
    // takes 2, giving {1, 2, 1}.
    const Case cases[] = {
        {"rows count upwards: the highest row is read first", {At(0, 0, true), At(0, 3, true)}, {2, 1}},
        {"left to right within a row", {At(5, 2, false), At(1, 2, false), At(3, 2, true)}, {3, 1, 2}},
        {"across and down from one box share its number",
         {At(2, 2, true), At(0, 1, true), At(2, 2, false)},
         {1, 2, 1}},
        {"negative places", {At(-3, -1, true), At(0, -4, false), At(-1, 5, false)}, {2, 3, 1}},
        {"no questions", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClueNumbers::Of(c.questions), c.numbers) << c.what;
}
