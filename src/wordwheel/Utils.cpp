#include "wordwheel/Utils.h"

#include "board/LevelRecord.h"
#include "data/Const.h"

namespace Orvane::Utils {

std::string LevelAssetName(int level) {
    return "Level_" + std::to_string(level);
}

std::optional<GameLevel> Load(int level) {
    // A level number from the store never names an asset outside the game's levels.
    if (level < 0 || level >= Const::TOTAL_LEVEL) {
        engine::Log::Error("Level " + std::to_string(level) + " is not one of the game's " +
                           std::to_string(Const::TOTAL_LEVEL) + " levels");
        return std::nullopt;
    }
    return LoadLevelRecord<GameLevel>(LevelAssetName(level));
}

}  // namespace Orvane::Utils
