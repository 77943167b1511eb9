#include "wordwheel/Utils.h"

namespace Orvane::Utils {

std::string LevelAssetName(int level) {
    return "Level_" + std::to_string(level);
}

std::optional<GameLevel> Load(int level) {
    return LoadLevelRecord<GameLevel>(LevelAssetName(level));
}

}  // namespace Orvane::Utils
