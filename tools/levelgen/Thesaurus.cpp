/*
 * Parses the thesaurus into a map from word to entry, which the lookups then read. Each head line
 * consumes its own sense lines from the same stream. Lookups before a load find nothing; a second
 * load adds to the entries already there.
 */
#include "Thesaurus.h"

#include <algorithm>
#include <fstream>

namespace {

std::vector<std::string> SplitBars(const std::string& line) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // `<=` lets an empty line or a trailing bar yield a last empty piece, so the result has at
    // least one element: "a|" gives "a" and "".
    while (start <= line.size()) {
        size_t bar = line.find('|', start);
        if (bar == std::string::npos)
            bar = line.size();
        pieces.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    return pieces;
}

void AddOnce(std::vector<std::string>& list, const std::string& word) {
    if (!word.empty() && std::find(list.begin(), list.end(), word) == list.end())
        list.push_back(word);
}

}  // namespace

bool Thesaurus::Load(const std::string& datPath) {
    std::ifstream dat(datPath);
    if (!dat)
        return false;
    std::string line;
    std::getline(dat, line);  // encoding
    while (std::getline(dat, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> head = SplitBars(line);
        if (head.size() != 2 || head[0].empty())
            continue;
        int count = std::atoi(head[1].c_str());
        ThesaurusEntry& entry = _entries[head[0]];
        // The count is tested before reading, so the next head line stays in the stream.
        for (int i = 0; i < count && std::getline(dat, line); ++i) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> pieces = SplitBars(line);
            bool antonyms = !pieces.empty() && pieces[0] == "[ant]";
            // Strips the brackets: "(n)" gives "n", "()" an empty string.
            std::string pos = pieces[0].size() > 2 ? pieces[0].substr(1, pieces[0].size() - 2) : "";
            if (!antonyms) {
                AddOnce(entry.partsOfSpeech, pos);
                entry.senses.emplace_back(pieces.begin() + 1, pieces.end());
                // Pushed even when empty, to keep its indexes in step with `senses`.
                entry.sensePartsOfSpeech.push_back(pos);
            }
            for (size_t k = 1; k < pieces.size(); ++k)
                AddOnce(antonyms ? entry.antonyms : entry.synonyms, pieces[k]);
        }
    }
    return !_entries.empty();
}

const ThesaurusEntry* Thesaurus::Find(const std::string& word) const {
    auto found = _entries.find(word);
    return found == _entries.end() ? nullptr : &found->second;
}

std::string Thesaurus::MainPartOfSpeech(const std::string& word) const {
    const ThesaurusEntry* entry = Find(word);
    // An entry with only antonym lines has no senses and also gives an empty string.
    return entry == nullptr || entry->sensePartsOfSpeech.empty() ? "" : entry->sensePartsOfSpeech[0];
}
