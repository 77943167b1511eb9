#pragma once
// The level loaders. LoadClassicLevel, for the TTS records, is declared in crossword/ClassicGameLevel.h.
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "wordwheel/GameLevel.h"

namespace Orvane::Utils {

// Reads the level asset `name` and parses it with Record::Parse. Empty when the asset is missing or
// does not load; the reason is logged with the asset name.
template <class Record>
std::optional<Record> LoadLevelRecord(const std::string& name) {
    auto text = engine::Assets::ReadResource(name);
    if (!text) {
        engine::Log::Error("Level " + name + " not loaded: " + text.error());
        return std::nullopt;
    }
    auto parsed = Record::Parse(text.value());
    if (!parsed) {
        engine::Log::Error("Level " + name + " not loaded: " + parsed.error());
        return std::nullopt;
    }
    return std::move(parsed.value());
}

// Asset name of a word-wheel level: "Level_" + index.
std::string LevelAssetName(int level);

// Loads the word-wheel level with this zero-based index. Empty when the asset is missing or does not
// load; the reason is logged with the asset name and the field.
std::optional<GameLevel> Load(int level);

}  // namespace Orvane::Utils
