#pragma once
// One shared letter between a word to place and a word on the board.
struct PairInt {
    int Value1 = 0;  // letter index in the board word
    int Value2 = 0;  // letter index in the new word

    bool operator==(const PairInt& other) const = default;
};
