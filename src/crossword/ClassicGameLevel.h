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

    // Reads the JSON form (the fields above by name). Refuses a record whose questions would not
    // have a clue, a place and a full tray; the error names the field.
    static engine::Result<ClassicGameLevel> Parse(const std::string& text);
};

namespace Orvane::Utils {

// Asset name of a TTS level: "classic/Level_" + index.
std::string ClassicLevelAssetName(int level);

// Loads the TTS level with this zero-based index. Empty when the asset is missing or does not load;
// the reason is logged with the asset name and the field.
std::optional<ClassicGameLevel> LoadClassicLevel(int level);

}  // namespace Orvane::Utils
