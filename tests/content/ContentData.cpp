/*
 * Builds one ContentData object on the first call to ContentData::Get and returns that same const
 * object afterwards, so the tests share its contents. The initialiser points the asset root at the
 * repository before running the level loaders, then fills the ranked words and the level tool's
 * lists from text files. A text file that cannot be opened leaves its container empty and reports
 * nothing here. The other functions are stateless helpers for the checks.
 */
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

// Spends one letter from the wheel's tally for each letter of the word and stops at the first that
// runs out. Wheel "aabk" makes "baka", but "kak" takes the k count to -1 and fails. An empty word
// passes.
bool WheelMakes(const std::string& wheel, const std::string& word) {
    std::array<int, 256> count{};
    // The unsigned type matters: a plain char may be negative and would index before the array.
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
        // Without a '#', find returns npos and min keeps the whole line. Only the first field of
        // what remains is stored, so blank and comment lines add nothing.
        line.resize(std::min(line.find('#'), line.size()));
        std::istringstream fields(line);
        if (fields >> word)
            words.insert(word);
    }
}

void ReadSpellings(const std::string& path, std::vector<std::pair<std::string, std::string>>& pairs) {
    std::ifstream in(path);
    std::string line, standard, variant;
    while (std::getline(in, line)) {
        line.resize(std::min(line.find('#'), line.size()));
        std::istringstream fields(line);
        if (fields >> standard >> variant)
            pairs.push_back({standard, variant});
    }
}

// clues.txt: "answer: \"Text\"" is a written clue, "answer: -" keeps the word out of TTS, every other
// "answer: ..." line is a reviewed one.
void ReadReviewedClues(const std::string& path, ContentData& data) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        // A '#' before the colon makes the whole line a comment. With no '#', find returns npos,
        // which is never below the colon's position.
        if (colon == std::string::npos || line.find('#') < colon)
            continue;
        std::string answer = line.substr(0, colon);
        std::string rest = line.substr(colon + 1);
        size_t quote = rest.find('"');
        if (quote != std::string::npos) {
            // Takes the text between the first two quotes: in ` "Hewan"` they stand at 1 and 7,
            // giving 7 - 1 - 1 = 5 characters. A written clue also counts as a reviewed one.
            data.writtenClues[answer].insert(rest.substr(quote + 1, rest.find('"', quote + 1) - quote - 1));
            ++data.reviewedClueCount[answer];
        } else if (rest.find_first_not_of(" -\r") != std::string::npos) {
            ++data.reviewedClueCount[answer];
        } else {
            data.notTtsAnswers.insert(answer);
        }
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
        // Reading ends at the first pair that does not parse as a word and a number.
        while (words >> word >> rank)
            loaded.ranks[word] = rank;
        ReadWordList(RepoPath("tools/levelgen/blocklist.txt"), loaded.blocked);
        ReadWordList(RepoPath("tools/levelgen/notanswers.txt"), loaded.notAnswers);
        ReadWordList(RepoPath("tools/levelgen/notbase.txt"), loaded.notBase);
        ReadWordList(RepoPath("tools/levelgen/rare.txt"), loaded.rare);
        ReadSpellings(RepoPath("tools/levelgen/spellings.txt"), loaded.spellings);
        ReadReviewedClues(RepoPath("tools/levelgen/clues.txt"), loaded);
        return loaded;
    }();
    return data;
}
