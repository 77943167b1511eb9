#pragma once
// Loading a level record of either mode from its asset.
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/assets/Assets.h"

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

}  // namespace Orvane::Utils
