// The folders under src/ include only folders below them: platform, data, services, shell, board, the
// two modes side by side (never each other), daily, app, desktop. SDL headers only in desktop/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A room's floor; two rooms on one floor never include each other.
const std::map<std::string, int>& Floors() {
    static const std::map<std::string, int> floors = {
        {"platform", 0},  {"data", 1},      {"services", 2}, {"shell", 3}, {"board", 4},
        {"wordwheel", 5}, {"crossword", 5}, {"daily", 6},    {"app", 7},   {"desktop", 8},
    };
    return floors;
}

struct Include {
    std::string file;  // relative to src/, e.g. "shell/Toast.cpp"
    int line = 0;
    std::string target;  // as written: "services/AdsType.h" or "SDL.h"
    bool angled = false;
};

std::string RoomOf(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// What is wrong with one include, or "" when it keeps the order.
std::string Fault(const Include& include) {
    const std::string from = RoomOf(include.file);
    const auto& floors = Floors();
    if (!floors.count(from))
        return "the folder " + from + "/ has no place in the order of rooms";
    const bool sdl = include.target.rfind("SDL", 0) == 0 || include.target.find("/SDL") != std::string::npos;
    if (sdl)
        return from == "desktop" ? "" : "SDL outside desktop/";
    if (include.angled)
        return "";
    const std::string to = RoomOf(include.target);
    if (to.empty() || to == from || !floors.count(to))
        return "";  // a file beside it, or not a room of src/
    const int fromFloor = floors.at(from), toFloor = floors.at(to);
    if (toFloor == fromFloor)
        return from + "/ and " + to + "/ stand side by side and never include each other";
    if (toFloor > fromFloor)
        return from + "/ includes " + to + "/, which stands above it";
    return "";
}

std::vector<Include> IncludesUnder(const fs::path& src) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch m;
            if (std::regex_search(text, m, directive))
                found.push_back(
                    {fs::relative(entry.path(), src).generic_string(), number, m[2], m[1] == "<"});
        }
    }
    return found;
}

TEST(RoomOrder, EachKindOfFaultIsCaught) {
    struct Case {
        Include include;
        bool fault;
    };
    const Case cases[] = {
        {{"shell/Toast.cpp", 1, "services/AdsType.h"}, false},
        {{"shell/Toast.cpp", 1, "Toast.h"}, false},
        {{"services/AdmobController.cpp", 1, "shell/Toast.h"}, true},   // upward
        {{"crossword/ClassicPan.cpp", 1, "wordwheel/Pan.h"}, true},     // mode to mode
        {{"wordwheel/Pan.cpp", 1, "crossword/ClassicPan.h"}, true},     // and back
        {{"platform/scene/Node.cpp", 1, "data/Prefs.h"}, true},         // the engine knows no game
        {{"daily/HomeScene.cpp", 1, "wordwheel/LevelScene.h"}, false},  // daily stands on the modes
        {{"board/Cell.cpp", 1, "SDL.h", true}, true},                   // SDL only in the front end
        {{"desktop/Renderer.cpp", 1, "SDL2/SDL_ttf.h", true}, false},
        {{"newroom/Thing.cpp", 1, "platform/Log.h"}, true},  // a room without a floor
        {{"board/Cell.cpp", 1, "gtest/gtest.h", true}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!Fault(c.include).empty(), c.fault) << c.include.file << " -> " << c.include.target;
}

TEST(RoomOrder, TheSourcesKeepIt) {
    const fs::path src = fs::path(SARUMPA_TEST_SOURCE_DIR) / "src";
    const auto includes = IncludesUnder(src);
    ASSERT_GT(includes.size(), 100u) << "no sources under " << src;
    for (const auto& include : includes) {
        const std::string fault = Fault(include);
        EXPECT_TRUE(fault.empty()) << include.file << ":" << include.line << " includes " << include.target
                                   << ": " << fault;
    }
}

}  // namespace
