/*
 * Turns an asset name into the path of an existing file below the asset root, or nothing.
 */
#include "desktop/AssetFiles.h"

#include <filesystem>

#include "platform/assets/Assets.h"

namespace desktop {

std::string AssetDir() {
    return engine::Assets::Root();
}

std::optional<std::string> FindAsset(const std::string& name, std::initializer_list<const char*> extensions) {
    std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute())
        return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..")
            return std::nullopt;
    }
    std::filesystem::path base = std::filesystem::path(AssetDir()) / relative;
    // Passing an error code keeps a failed file check from throwing; it just counts as not found.
    std::error_code error;
    if (!relative.extension().empty() && std::filesystem::is_regular_file(base, error))
        return base.string();
    for (const char* extension : extensions) {
        std::filesystem::path candidate = base;
        // Appends text, not a path part: "sounds/win" becomes "sounds/win.ogg".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return std::nullopt;
}

}  // namespace desktop
