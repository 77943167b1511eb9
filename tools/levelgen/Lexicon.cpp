/*
 * Loads the word sources into sets and maps once, then answers questions about single words from
 * them. Load must succeed before the queries mean anything: it reads the files first and then
 * derives roots, headwords, valid words and ranks from them. The answer, base and clue tests build
 * on the simpler lookups, with the base test starting from the answer test. The lookups don't
 * change the object.
 */
#include "Lexicon.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AffixDictionary.h"

namespace {

// Long enough for clue words; puzzle words are at most 8 letters.
constexpr size_t kMaxWordLength = 16;
// Answers this short must be headwords: a built form this short reads as a fragment ("akui").
constexpr size_t kShortAnswer = 4;

// Appends the strings in file order, which Load relies on because it turns positions into ranks.
// Items that are not strings are skipped and take up no position. An empty array still counts as a
// successful read.
bool ReadJsonWords(const std::string& path, std::vector<std::string>& words) {
    std::ifstream in(path);
    if (!in)
        return false;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the array
    // test below rejects.
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array())
        return false;
    for (const auto& item : list)
        if (item.is_string())
            words.push_back(item.get<std::string>());
    return true;
}

bool ReadBlocklist(const std::string& path, std::set<std::string>& words) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        // With no '#', find returns npos and the smaller value, the full length, leaves the line
        // as it is. "kata # note" is cut to "kata ", and the loop below then drops the blank,
        // along with the '\r' of a Windows line ending.
        line.resize(std::min(line.find('#'), line.size()));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            words.insert(line);
    }
    return true;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "answer: a, b" names synonyms, "answer: ~a" an antonym, "answer: \"Text\"" a written definition or
// fill-in, "answer: -" keeps the word out of TTS. Several lines for one answer give it several clues.
bool ReadReviewedClues(const std::string& path, std::map<std::string, ClueOverride>& clues) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        // A '#' ahead of the colon makes the whole line a comment. With no '#', npos is never less
        // than the colon's position, so the line is kept.
        if (colon == std::string::npos || line.find('#') < colon)
            continue;
        std::string word = Trimmed(line.substr(0, colon));
        std::string rest = line.substr(colon + 1);
        // Creates the entry on the first line for an answer and returns the same one on later
        // lines, so their clues add up in file order.
        ClueOverride& entry = clues[word];
        size_t quote = rest.find('"');
        // Quoted text is handled before comments are cut, so a '#' inside the quotes stays part of
        // the clue. A quote that comes after a '#' belongs to the comment and is ignored here.
        if (quote != std::string::npos && rest.find('#') > quote) {
            size_t end = rest.find('"', quote + 1);
            // A missing closing quote fails the whole read, and with it Load.
            if (end == std::string::npos)
                return false;
            entry.clues.push_back({{}, "", rest.substr(quote + 1, end - quote - 1)});
            continue;
        }
        rest = Trimmed(rest.substr(0, std::min(rest.find('#'), rest.size())));
        // Nothing after the colon counts the same as "-". The flag stays set even if other lines
        // give this answer clues, and MakeClues tests it before looking at them.
        if (rest.empty() || rest == "-") {
            entry.excluded = true;
            continue;
        }
        if (rest[0] == '~') {
            entry.clues.push_back({{}, Trimmed(rest.substr(1)), ""});
            continue;
        }
        ReviewedClue clue;
        size_t start = 0;
        // For "a, b" the first pass takes "a" and moves start to 2; the second finds no comma,
        // takes "b" up to the end and moves start to 5, past the length of 4, which ends the loop.
        // Blank pieces, as after a trailing comma, are dropped.
        while (start <= rest.size()) {
            size_t comma = std::min(rest.find(',', start), rest.size());
            std::string synonym = Trimmed(rest.substr(start, comma - start));
            if (!synonym.empty())
                clue.synonyms.push_back(synonym);
            start = comma + 1;
        }
        entry.clues.push_back(clue);
    }
    return true;
}

// "standard variant" per line: the second spelling is the one the standard language does not use.
bool ReadSpellings(const std::string& path, std::set<std::string>& variants) {
    std::set<std::string> lines;
    // Reusing the blocklist reader gives this file the same comment and blank-line rules.
    if (!ReadBlocklist(path, lines))
        return false;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string standard, variant;
        if (fields >> standard >> variant)
            variants.insert(variant);
    }
    return true;
}

// The word must be longer than the tail, so "kan" itself does not end with "kan".
bool EndsWith(const std::string& word, const std::string& tail) {
    return word.size() > tail.size() && word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

bool HasVowel(const std::string& word) {
    return word.find_first_of("aeiou") != std::string::npos;
}

}  // namespace

bool IsPlainLowerWord(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Stops at the first source that fails, with the reason in `error`. Fields filled by then stay
// filled, so the object should not be used after a false return.
bool Lexicon::Load(const LexiconSources& sources, std::string& error) {
    AffixDictionary dictionary;
    if (!dictionary.Load(sources.dicPath, sources.affPath)) {
        error = "cannot read the dictionary " + sources.dicPath;
        return false;
    }
    if (!_thesaurus.Load(sources.thesaurusPath)) {
        error = "cannot read the thesaurus " + sources.thesaurusPath;
        return false;
    }
    std::vector<std::string> frequent, names;
    if (!ReadJsonWords(sources.frequencyPath, frequent) || !ReadJsonWords(sources.namesPath, names)) {
        error = "cannot read the frequency or names list under " + sources.frequencyPath;
        return false;
    }
    if (!ReadBlocklist(sources.blocklistPath, _blocked) ||
        !ReadBlocklist(sources.notAnswersPath, _notAnswers) ||
        !ReadBlocklist(sources.notBasePath, _notBase) || !ReadSpellings(sources.spellingsPath, _variants)) {
        error = "cannot read the reviewed word lists beside " + sources.blocklistPath;
        return false;
    }
    if (!sources.rarePath.empty() && !ReadBlocklist(sources.rarePath, _rare)) {
        error = "cannot read the rare words " + sources.rarePath;
        return false;
    }
    if (!ReadReviewedClues(sources.cluesPath, _reviewedClues)) {
        error = "cannot read the reviewed clues " + sources.cluesPath;
        return false;
    }
    // Maps each built form to its root; the keys also become valid words below.
    _roots = dictionary.Forms(kMaxWordLength);
    for (const std::string& root : dictionary.Roots())
        if (IsPlainLowerWord(root))
            _headwords.insert(root);
    for (const auto& [word, entry] : _thesaurus.Entries())
        if (IsPlainLowerWord(word))
            _headwords.insert(word);
    for (const auto& [word, root] : _roots)
        _valid.insert(word);
    for (const auto& [word, entry] : _thesaurus.Entries())
        if (IsPlainLowerWord(word) && word.size() <= kMaxWordLength)
            _valid.insert(word);
    // Has to come after both inserts into _valid, or a blocked word could come back from the
    // second source. Blocked words keep their entries in _roots and _headwords.
    for (const std::string& word : _blocked)
        _valid.erase(word);
    // emplace keeps the first entry, so a repeated word holds its better rank: in "a, b, a", a
    // gets 1 and b gets 2.
    for (size_t i = 0; i < frequent.size(); ++i)
        _ranks.emplace(frequent[i], static_cast<int>(i) + 1);
    _names.insert(names.begin(), names.end());
    return true;
}

// kNotRanked is far above ordinary limits, so an unranked word fails a `Rank(word) <= maxRank`
// test unless the caller passes kNotRanked itself as the limit, as the reviewed clues do.
int Lexicon::Rank(const std::string& word) const {
    auto found = _ranks.find(word);
    return found == _ranks.end() ? kNotRanked : found->second;
}

std::string Lexicon::RootOf(const std::string& word) const {
    auto found = _roots.find(word);
    return found == _roots.end() ? word : found->second;
}

// The pointer leads into the map, so it is good only while this Lexicon lives and its clues are
// left unchanged.
const ClueOverride* Lexicon::ReviewedClues(const std::string& word) const {
    auto found = _reviewedClues.find(word);
    return found == _reviewedClues.end() ? nullptr : &found->second;
}

bool Lexicon::IsHeadword(const std::string& word) const {
    return _headwords.count(word) > 0;
}

bool Lexicon::IsAnswerWord(const std::string& word, int maxRank) const {
    if (word.size() < 3 || !IsPlainLowerWord(word) || !HasVowel(word) || !IsValid(word))
        return false;
    if (Rank(word) > maxRank || IsBlocked(word) || IsNotAnswer(word) || IsVariantSpelling(word))
        return false;
    // A word of three or four letters must be a headword; from five letters on, a form built by
    // the affix rules will do.
    if (word.size() <= kShortAnswer && !IsHeadword(word))
        return false;
    return !IsName(word) || _thesaurus.Find(word) != nullptr;
}

bool Lexicon::IsBaseWord(const std::string& word, int maxRank) const {
    if (!IsAnswerWord(word, maxRank) || _notBase.count(word) > 0)
        return false;
    // A bare verb with -kan or -i and no prefix is an order from dialogue ("katakan", "hargai"): its
    // passive "di-" form is a word too.
    bool suffixed = EndsWith(word, "kan") || EndsWith(word, "i");
    // "katakan" is refused when "dikatakan" is valid. A plain word that merely ends in "i" passes
    // as long as its "di-" form is not valid.
    return !(suffixed && IsValid("di" + word));
}

// Stricter on names than IsAnswerWord: a thesaurus entry does not let a name through. Blocked
// words fail at IsValid, since Load removed them from the valid set.
bool Lexicon::IsClueWord(const std::string& word, int maxRank) const {
    return word.size() >= 3 && IsPlainLowerWord(word) && IsValid(word) && Rank(word) <= maxRank &&
           !IsName(word);
}
