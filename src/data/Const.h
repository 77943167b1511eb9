#pragma once
// Fixed numbers of the game.
struct Const {
    static constexpr float CELL_GAP_COEF = 0.08f;    // gap between boxes as a fraction of a box
    static constexpr int TOTAL_LEVEL = 900;          // word-wheel levels
    static constexpr int CLASSIC_TOTAL_LEVEL = 300;  // TTS levels
};
