#include "platform/assets/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/Log.h"

namespace engine {
namespace {

std::string& RootOverride() {
    static std::string root;
    return root;
}

bool HoldsGame(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(folder / "config" / "game.json", error);
}

// Looked up once: the program does not move while it runs.
const std::string& FoundRoot() {
    static const std::string root = [] {
        std::error_code error;
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        std::string found = Assets::FindRoot(program, SARUMPA_ASSET_DIR_FROM_PROGRAM,
                                             SARUMPA_DEFAULT_ASSET_DIR, SARUMPA_INSTALLED_ASSET_DIR);
        Log::Info("Assets from " + found);
        return found;
    }();
    return root;
}

}  // namespace

std::string Assets::Root() {
    if (!RootOverride().empty())
        return RootOverride();
    const char* fromEnvironment = std::getenv("SARUMPA_ASSET_DIR");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return FoundRoot();
}

std::string Assets::FindRoot(const std::filesystem::path& program, const std::string& fromProgram,
                             const std::string& buildTree, const std::string& installed) {
    if (!program.empty() && !fromProgram.empty()) {
        std::filesystem::path beside = (program.parent_path() / fromProgram).lexically_normal();
        if (HoldsGame(beside))
            return beside.string();
    }
    if (HoldsGame(buildTree))
        return buildTree;
    return installed;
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
    // The name is relative and holds no "..": joining the strings is all a path join would do.
    std::string root = Root();
    if (!root.empty() && root.back() != '/')
        root += '/';
    return Result<std::string>::Ok(root + name);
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
    // Opened once and checked as the open file (no second look-up of the path): a level opens on
    // this path. Non-blocking, so that a pipe in the asset folder cannot hold the game up.
    const int fd = ::open(path.value().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR)
        return Result<std::string>::Fail("asset \"" + name + "\" could not be read");
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return Result<std::string>::Fail("asset \"" + name + "\" not found in " + Root());
    }
    // Room for the whole file and one byte more, so that the read which finds the end needs no
    // growing; a file that grew meanwhile is read to its new end.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    bool failed = false;
    while (true) {
        if (got == text.size())
            text.resize(text.size() * 2);
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed)
        return Result<std::string>::Fail("asset \"" + name + "\" could not be read");
    text.resize(got);
    return Result<std::string>::Ok(std::move(text));
}

Result<std::string> Assets::ReadResource(const std::string& resourceName) {
    return ReadText("levels/" + resourceName + ".json");
}

}  // namespace engine
