#include "wordwheel/Utils.h"

#include "platform/Log.h"
#include "platform/assets/Assets.h"

namespace Orvane::Utils {

std::string LevelAssetName(int level) {
    return "Level_" + std::to_string(level);
}

std::optional<GameLevel> Load(int level) {
    const std::string name = LevelAssetName(level);
    auto text = engine::Assets::ReadResource(name);
    if (!text) {
        engine::Log::Error("Level " + name + " not loaded: " + text.error());
        return std::nullopt;
    }
    auto parsed = GameLevel::Parse(text.value());
    if (!parsed) {
        engine::Log::Error("Level " + name + " not loaded: " + parsed.error());
        return std::nullopt;
    }
    return std::move(parsed.value());
}

}  // namespace Orvane::Utils
