#pragma once
// Reads a thesaurus in the .dat format of the office suites: "word|count" followed by `count` lines
// "(pos)|synonym|synonym...". Lines whose part of speech is "[ant]" list antonyms.
#include <map>
#include <string>
#include <vector>

struct ThesaurusEntry {
    std::vector<std::string> partsOfSpeech;        // "n", "v", "a", ... of its senses, each once
    std::vector<std::string> synonyms;             // of all senses, in file order, each once
    std::vector<std::vector<std::string>> senses;  // the synonyms of each sense
    std::vector<std::string> sensePartsOfSpeech;   // the part of speech of each sense
    std::vector<std::string> antonyms;
};

class Thesaurus {
  public:
    bool Load(const std::string& datPath);
    // The entry of `word`, or nullptr.
    const ThesaurusEntry* Find(const std::string& word) const;
    const std::map<std::string, ThesaurusEntry>& Entries() const { return _entries; }
    // The part of speech of the first sense: the thesaurus lists the main meaning first.
    std::string MainPartOfSpeech(const std::string& word) const;

  private:
    std::map<std::string, ThesaurusEntry> _entries;
};
