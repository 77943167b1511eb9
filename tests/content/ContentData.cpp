#include "ContentData.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "data/CUtils.h"
#include "data/Const.h"
#include "platform/assets/Assets.h"
#include "wordwheel/Utils.h"

std::string RepoPath(const std::string& relative) {
    return std::string(SARUMPA_TEST_SOURCE_DIR) + "/" + relative;
}

std::vector<std::string> SplitBars(const std::string& text) {
    return CUtils::BuildListFromString(text, '|');
}

bool WheelMakes(const std::string& wheel, const std::string& word) {
    std::array<int, 256> count{};
    for (unsigned char c : wheel)
        ++count[c];
    for (unsigned char c : word)
        if (--count[c] < 0)
            return false;
    return true;
}

bool IsLowerAz(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

namespace {

void ReadWordList(const std::string& path, std::set<std::string>& words) {
    std::ifstream in(path);
    std::string line, word;
    while (std::getline(in, line)) {
        line.resize(std::min(line.find('#'), line.size()));
        std::istringstream fields(line);
        if (fields >> word)
            words.insert(word);
    }
}

}  // namespace

const ContentData& ContentData::Get() {
    static const ContentData data = [] {
        ContentData loaded;
        engine::Assets::SetRoot(RepoPath("assets"));
        for (int i = 0; i < Const::TOTAL_LEVEL; ++i)
            loaded.wheel.push_back(Orvane::Utils::Load(i));
        for (int i = 0; i < Const::CLASSIC_TOTAL_LEVEL; ++i)
            loaded.classic.push_back(Orvane::Utils::LoadClassicLevel(i));
        std::ifstream words(RepoPath("assets/levels/words.txt"));
        std::string word;
        int rank = 0;
        while (words >> word >> rank)
            loaded.ranks[word] = rank;
        ReadWordList(RepoPath("tools/levelgen/blocklist.txt"), loaded.blocked);
        ReadWordList(RepoPath("tools/levelgen/notanswers.txt"), loaded.notAnswers);
        return loaded;
    }();
    return data;
}
