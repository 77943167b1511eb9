#pragma once
// The game's assets (levels, configuration, fonts, sounds) by relative name, from the asset folder.
// The folder is the setting SARUMPA_ASSET_DIR (environment), else the installed one beside the program,
// else the source folder of a build-tree run, else the configured install folder; tests may point it
// elsewhere. A name never reaches outside the folder.
#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace engine {

class Assets {
  public:
    static std::string Root();
    // Overrides the folder (tests, tools); an empty root goes back to the setting.
    static void SetRoot(std::string root);
    // Without override or setting: the first of the folders below that holds the game's configuration.
    // `program` is this program's file; its installed assets sit at `fromProgram` relative to its
    // folder (../share/games/sarumpa). `buildTree` is the source folder of the build, `installed` the
    // configured install folder, which is the answer when none of them holds the configuration.
    static std::string FindRoot(const std::filesystem::path& program, const std::string& fromProgram,
                                const std::string& buildTree, const std::string& installed);

    // A relative name with "/" between parts and no ".." part, e.g. "config/game.json".
    static bool IsValidName(const std::string& name);
    // Full path of a named asset; fails for an invalid name (whether or not the file exists).
    static Result<std::string> PathOf(const std::string& name);
    static bool Exists(const std::string& name);
    // The whole file. The error names the asset.
    static Result<std::string> ReadText(const std::string& name);

    // A data resource by resource name ("Level_3", "classic/Level_3"): levels/<name>.json.
    static Result<std::string> ReadResource(const std::string& resourceName);
};

}  // namespace engine
