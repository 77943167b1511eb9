// Every asset that the game's code names is shipped: a missing clip or font only shows as an error
// line on every visit, so it is looked for here, in the sources, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "ContentData.h"
#include "board/LineDrawer.h"

namespace {

namespace fs = std::filesystem;

// Asset names written whole in the sources ("sounds/tick"), comments left out. A name built from a
// prefix ("fonts/" + name) does not match: its full names are listed by the test that needs them.
std::set<std::string> NamesInSources() {
    const std::regex literal("\"((sounds|music|fonts|images|config)/[A-Za-z0-9_.-]+)\"");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(RepoPath("src"))) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find("//"));
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                names.insert((*it)[1]);
        }
    }
    return names;
}

// Whether the asset is there in one of the forms its loader takes.
bool Shipped(const std::string& name) {
    for (const char* ext : {"", ".ogg", ".wav", ".ttf", ".png", ".json"})
        if (fs::is_regular_file(RepoPath("assets/" + name + ext)))
            return true;
    return false;
}

}  // namespace

TEST(NamedAssets, EveryAssetTheCodeNamesIsShipped) {
    std::set<std::string> names = NamesInSources();
    EXPECT_TRUE(names.count("sounds/tick")) << "the scan finds the names it should";
    // The letter ticks of the swipe: a prefix, and a clip per number of letters picked.
    names.erase(LineDrawer::kPickTickPrefix);
    for (int letters = 1; letters <= LineDrawer::kPickTicks; ++letters)
        names.insert(LineDrawer::PickTick(letters));
    for (const std::string& name : names)
        EXPECT_TRUE(Shipped(name)) << name << " is named in the code but not in assets/";
}
