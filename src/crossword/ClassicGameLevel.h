#pragma once
// A TTS level as shipped: a hand-made crossword, one answer, clue, place and direction per question.
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

struct ClassicGameLevel {
    std::string extraLetters;          // filler letters for trays of short answers
    std::vector<std::string> answers;  // in question order
    std::vector<std::string> clues;
    std::vector<int> positionx;  // column of each answer's first letter
    std::vector<int> positiony;  // row of each answer's first letter; rows count upwards
    std::vector<bool> isHorizontal;
    int maxlength = 0;  // letters in every question's tray

    // The shipped levels hold at most 14 questions; far more is a damaged file.
    static constexpr int kMaxAnswers = 64;

    // Reads the JSON form (the fields above by name). Refuses a record whose questions would not
    // have a clue, a place and a full tray, or that holds more than kMaxAnswers; the error names the
    // field. (A tray is made of its answer's letters and fillers, so every answer can be spelt.)
    static engine::Result<ClassicGameLevel> Parse(const std::string& text);
};

namespace Orvane::Utils {

// Asset name of a TTS level: "classic/Level_" + index.
std::string ClassicLevelAssetName(int level);

// Loads the TTS level with this zero-based index. Empty when the asset is missing or does not load;
// the reason is logged with the asset name and the field.
std::optional<ClassicGameLevel> LoadClassicLevel(int level);

}  // namespace Orvane::Utils
