#pragma once
// Where the player's data lives: the setting when given, else $SARUMPA_DATA_DIR, else
// $XDG_DATA_HOME/sarumpa, else ~/.local/share/sarumpa.
#include <filesystem>
#include <string>

namespace engine::DataFolder {

// Empty when none of the sources gives a folder (no HOME either).
std::filesystem::path Resolve(const std::string& setting = "");

}  // namespace engine::DataFolder
