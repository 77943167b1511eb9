/*
 * Picks the folder for the player's data: the first source that gives a usable path wins, and the
 * disk is not touched.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>

namespace engine::DataFolder {
namespace {

std::string Env(const char* name) {
    // getenv gives null for an unset variable, which std::string must not be built from; unset and
    // empty then count alike.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path Resolve(const std::string& setting) {
    if (!setting.empty())
        return setting;
    std::string own = Env("SARUMPA_DATA_DIR");
    if (!own.empty())
        return own;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    std::filesystem::path xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute())
        return xdg / "sarumpa";
    std::string home = Env("HOME");
    if (!home.empty())
        return std::filesystem::path(home) / ".local" / "share" / "sarumpa";
    return {};
}

}  // namespace engine::DataFolder
