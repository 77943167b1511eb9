#include "platform/assets/Assets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
namespace {

std::string& RootOverride() {
    static std::string root;
    return root;
}

}  // namespace

std::string Assets::Root() {
    if (!RootOverride().empty())
        return RootOverride();
    const char* fromEnvironment = std::getenv("SARUMPA_ASSET_DIR");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return SARUMPA_DEFAULT_ASSET_DIR;
}

void Assets::SetRoot(std::string root) {
    RootOverride() = std::move(root);
}

bool Assets::IsValidName(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    // Backslashes and drive letters would be separators or roots elsewhere; NUL cuts a path short.
    if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    std::string_view rest(name);
    while (true) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest.remove_prefix(slash + 1);
    }
}

Result<std::string> Assets::PathOf(const std::string& name) {
    if (!IsValidName(name))
        return Result<std::string>::Fail("invalid asset name \"" + name + "\"");
    return Result<std::string>::Ok((std::filesystem::path(Root()) / name).string());
}

bool Assets::Exists(const std::string& name) {
    auto path = PathOf(name);
    std::error_code error;
    return path && std::filesystem::is_regular_file(path.value(), error);
}

Result<std::string> Assets::ReadText(const std::string& name) {
    auto path = PathOf(name);
    if (!path)
        return path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path.value(), error))
        return Result<std::string>::Fail("asset \"" + name + "\" not found in " + Root());
    // One read into a string of the file's size: a level opens on this path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.value().c_str(), "rb"), std::fclose);
    if (!file)
        return Result<std::string>::Fail("asset \"" + name + "\" could not be read");
    std::setvbuf(file.get(), nullptr, _IONBF, 0);  // straight into our buffer
    std::string text;
    char buffer[16384];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, got);
    if (std::ferror(file.get()))
        return Result<std::string>::Fail("asset \"" + name + "\" could not be read");
    return Result<std::string>::Ok(std::move(text));
}

Result<std::string> Assets::ReadResource(const std::string& resourceName) {
    return ReadText("levels/" + resourceName + ".json");
}

}  // namespace engine
