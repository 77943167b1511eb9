#pragma once
// Where the front end finds its asset files: the game's asset folder (engine::Assets::Root).
#include <optional>
#include <string>

namespace desktop {

std::string AssetDir();
// The file of asset `name` with the first of `extensions` that exists ("sounds/win" + {".ogg", ".wav"}).
// Names that climb out of the asset folder or are absolute are refused.
std::optional<std::string> FindAsset(const std::string& name, std::initializer_list<const char*> extensions);

}  // namespace desktop
