#pragma once
// The level loaders. LoadClassicLevel, for the TTS records, is declared in crossword/ClassicGameLevel.h.
#include <optional>
#include <string>

#include "wordwheel/GameLevel.h"

namespace Orvane::Utils {

// Asset name of a word-wheel level: "Level_" + index.
std::string LevelAssetName(int level);

// Loads the word-wheel level with this zero-based index. Empty when the asset is missing or does not
// load; the reason is logged with the asset name and the field.
std::optional<GameLevel> Load(int level);

}  // namespace Orvane::Utils
