#pragma once
// Everything the level builders know about words: which are valid (built by the dictionary's rules or
// listed by the thesaurus), how common each is (rank in the frequency list), which are names, which
// are blocked, and the dictionary root each form was built from.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Thesaurus.h"

struct LexiconSources {
    std::string dicPath;
    std::string affPath;
    std::string thesaurusPath;
    std::string frequencyPath;   // JSON array of words, most frequent first
    std::string namesPath;       // JSON array of given names
    std::string blocklistPath;   // one word per line, '#' starts a comment
    std::string notAnswersPath;  // same format: words that may be bonus words but never answers
    std::string notBasePath;     // same format: answers that never make a level's base word
    std::string spellingsPath;   // "standard variant" pairs: the variant is never an answer
    std::string cluesPath;       // reviewed clues, "answer: clue words" (see clues.txt)
    std::string rarePath;        // same format as the blocklist: literary or rare answers; may be empty
};

// One reviewed clue: synonyms to name, one antonym, or a written definition or fill-in.
struct ReviewedClue {
    std::vector<std::string> synonyms;
    std::string antonym;
    std::string written;
};

// The reviewed clues of one answer; `excluded` keeps the word out of the TTS levels.
struct ClueOverride {
    std::vector<ReviewedClue> clues;
    bool excluded = false;
};

class Lexicon {
  public:
    static constexpr int kNotRanked = 1 << 30;

    // False (with the reason in `error`) when a source cannot be read.
    bool Load(const LexiconSources& sources, std::string& error);

    bool IsValid(const std::string& word) const { return _valid.count(word) > 0; }
    // 1 for the most frequent word; kNotRanked when the frequency list does not have it.
    int Rank(const std::string& word) const;
    bool IsBlocked(const std::string& word) const { return _blocked.count(word) > 0; }
    bool IsName(const std::string& word) const { return _names.count(word) > 0; }
    bool IsNotAnswer(const std::string& word) const { return _notAnswers.count(word) > 0; }
    // A literary or rare word that the frequency list ranks high ("asa", "kala", "yen"): asked only
    // where no everyday word fits, and in few levels.
    bool IsRare(const std::string& word) const { return _rare.count(word) > 0; }
    // A spelling the standard language writes otherwise ("handal" for "andal").
    bool IsVariantSpelling(const std::string& word) const { return _variants.count(word) > 0; }
    // A dictionary root or a thesaurus headword, not only a form built by the affix rules.
    bool IsHeadword(const std::string& word) const;
    // The reviewed clues of `word`, or nullptr when the thesaurus picks them.
    const ClueOverride* ReviewedClues(const std::string& word) const;
    // The root the word was built from (the word itself for a root or a thesaurus-only word).
    std::string RootOf(const std::string& word) const;

    // A word a player may be asked for: valid, a-z with a vowel, at least 3 letters, ranked within
    // `maxRank`, not blocked nor kept out of answers, not a variant spelling, a headword when it
    // is short, and not a name unless the thesaurus gives it a meaning.
    bool IsAnswerWord(const std::string& word, int maxRank) const;
    // An answer word that may also be a level's base word: not a bare imperative ("katakan", "ambil"),
    // an interjection or a country.
    bool IsBaseWord(const std::string& word, int maxRank) const;
    // A word good enough to appear in a clue.
    bool IsClueWord(const std::string& word, int maxRank) const;

    const std::set<std::string>& ValidWords() const { return _valid; }
    const Thesaurus& Synonyms() const { return _thesaurus; }

  private:
    std::set<std::string> _valid;
    std::map<std::string, std::string> _roots;
    std::map<std::string, int> _ranks;
    std::set<std::string> _names;
    std::set<std::string> _blocked;
    std::set<std::string> _notAnswers;
    std::set<std::string> _notBase;
    std::set<std::string> _rare;
    std::set<std::string> _variants;
    std::set<std::string> _headwords;
    std::map<std::string, ClueOverride> _reviewedClues;
    Thesaurus _thesaurus;
};

bool IsPlainLowerWord(const std::string& word);
