#include "Clues.h"

#include <algorithm>

namespace {

constexpr int kClueRank = 10000;       // clue words are at least this common
constexpr int kAntonymRank = 3000;     // an antonym clue names a very common word
constexpr int kMinSharedSynonyms = 2;  // a synonym's sense and the answer's share this many words
constexpr int kSharedCap = 10;         // beyond this a larger shared group says nothing more
constexpr int kGoodScore = 14;         // below this a common antonym reads better
constexpr int kMinScore = 9;           // below this a synonym clue is too loose
constexpr int kSecondSynonymGap = 6;   // a second synonym this much weaker is left out

struct Synonym {
    std::string word;
    int score = 0;
};

std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

bool Contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool IsUsable(const Lexicon& lexicon, const std::string& answer, const std::string& word,
              int maxRank = kClueRank) {
    return lexicon.IsClueWord(word, maxRank) && !lexicon.IsBlocked(word) &&
           !SharesWord(lexicon, word, answer);
}

// How many words the sense shares with the sense of `word` that lists the answer back; -1 when no
// sense of `word` lists it. A synonym that names the answer in a like-minded group means the same.
int SharedWithBackSense(const Lexicon& lexicon, const std::string& answer, const std::string& word,
                        const std::vector<std::string>& sense) {
    const ThesaurusEntry* back = lexicon.Synonyms().Find(word);
    if (back == nullptr)
        return -1;
    int best = -1;
    for (const std::vector<std::string>& other : back->senses) {
        if (!Contains(other, answer))
            continue;
        int shared = 0;
        for (const std::string& item : other)
            shared += Contains(sense, item);
        best = std::max(best, shared);
    }
    return best;
}

int RankBonus(int rank) {
    if (rank <= 1000)
        return 6;
    if (rank <= 3000)
        return 4;
    if (rank <= 6000)
        return 2;
    return 0;
}

// The good synonyms of one sense, best first.
std::vector<Synonym> SenseSynonyms(const Lexicon& lexicon, const std::string& answer,
                                   const std::vector<std::string>& sense, int senseIndex) {
    std::vector<Synonym> found;
    for (const std::string& word : sense) {
        if (!IsUsable(lexicon, answer, word) ||
            std::any_of(found.begin(), found.end(), [&](const Synonym& s) { return s.word == word; }))
            continue;
        int shared = SharedWithBackSense(lexicon, answer, word, sense);
        if (shared < kMinSharedSynonyms)
            continue;
        int score = std::min(shared, kSharedCap) + RankBonus(lexicon.Rank(word)) +
                    (senseIndex == 0   ? 3
                     : senseIndex == 1 ? 1
                                       : -3);
        if (score >= kMinScore)
            found.push_back({word, score});
    }
    std::stable_sort(found.begin(), found.end(), [&](const Synonym& a, const Synonym& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return lexicon.Rank(a.word) < lexicon.Rank(b.word);
    });
    return found;
}

// The synonyms of the best sense among those with the answer's main part of speech: mixing senses
// or parts of speech reads badly ("butuh" is a verb; its noun sense is slang).
std::vector<Synonym> BestSynonyms(const Lexicon& lexicon, const std::string& answer,
                                  const ThesaurusEntry& entry) {
    const std::string main = entry.sensePartsOfSpeech.empty() ? "" : entry.sensePartsOfSpeech[0];
    std::vector<Synonym> best;
    for (size_t i = 0; i < entry.senses.size(); ++i) {
        if (entry.sensePartsOfSpeech[i] != main)
            continue;
        std::vector<Synonym> found = SenseSynonyms(lexicon, answer, entry.senses[i], static_cast<int>(i));
        if (!found.empty() && (best.empty() || found[0].score > best[0].score))
            best = found;
    }
    return best;
}

// The most common of the antonyms the thesaurus gives `word`, or "" when it gives none.
std::string MainOpposite(const Lexicon& lexicon, const std::string& word) {
    const ThesaurusEntry* entry = lexicon.Synonyms().Find(word);
    std::string best;
    if (entry == nullptr)
        return best;
    for (const std::string& antonym : entry->antonyms)
        if (IsPlainLowerWord(antonym) && (best.empty() || lexicon.Rank(antonym) < lexicon.Rank(best)))
            best = antonym;
    return best;
}

// A very common antonym of the same part of speech whose own main opposite is the answer: "Lawan
// kata baru" asks for "lama", never "tua". ("anggur" has none: its antonym belongs to "menganggur".)
std::string BestAntonym(const Lexicon& lexicon, const std::string& answer, const ThesaurusEntry& entry) {
    const Thesaurus& thesaurus = lexicon.Synonyms();
    std::string best;
    for (const std::string& word : entry.antonyms) {
        if (!IsUsable(lexicon, answer, word) || lexicon.Rank(word) > kAntonymRank ||
            thesaurus.MainPartOfSpeech(word) != thesaurus.MainPartOfSpeech(answer) ||
            MainOpposite(lexicon, word) != answer)
            continue;
        if (best.empty() || lexicon.Rank(word) < lexicon.Rank(best))
            best = word;
    }
    return best;
}

Clue SynonymClue(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : ", ") + word;
    return Clue{Capitalised(text), words, {}, false};
}

Clue AntonymClue(const std::string& word) {
    return Clue{"Lawan kata " + word, {word}, {}, false};
}

// The lower-case words of a written clue, three letters or more.
std::vector<std::string> Mentions(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ' ';
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') {
            word += c;
            continue;
        }
        if (word.size() >= 3)
            words.push_back(word);
        word.clear();
    }
    return words;
}

std::vector<Clue> Reviewed(const Lexicon& lexicon, const std::string& answer, const ClueOverride& reviewed) {
    std::vector<Clue> clues;
    for (const ReviewedClue& line : reviewed.clues) {
        if (!line.written.empty()) {
            Clue clue{line.written, {}, Mentions(line.written), true};
            if (!ClueNames(lexicon, clue, answer))
                clues.push_back(clue);
            continue;
        }
        if (IsUsable(lexicon, answer, line.antonym, Lexicon::kNotRanked)) {
            clues.push_back(AntonymClue(line.antonym));
            continue;
        }
        std::vector<std::string> words;
        for (const std::string& word : line.synonyms)
            if (IsUsable(lexicon, answer, word, Lexicon::kNotRanked))
                words.push_back(word);
        if (!words.empty())
            clues.push_back(SynonymClue(words));
    }
    return clues;
}

}  // namespace

bool SharesWord(const Lexicon& lexicon, const std::string& a, const std::string& b) {
    if (a.find(b) != std::string::npos || b.find(a) != std::string::npos)
        return true;
    return lexicon.RootOf(a) == lexicon.RootOf(b);
}

bool MentionNames(const std::string& mention, const std::string& answer) {
    return mention.find(answer) != std::string::npos ||
           (mention.size() >= 4 && answer.find(mention) != std::string::npos);
}

bool ClueNames(const Lexicon& lexicon, const Clue& clue, const std::string& answer) {
    for (const std::string& word : clue.words)
        if (SharesWord(lexicon, word, answer))
            return true;
    for (const std::string& mention : clue.mentions)
        if (MentionNames(mention, answer))
            return true;
    return false;
}

std::vector<Clue> MakeClues(const Lexicon& lexicon, const std::string& answer) {
    if (const ClueOverride* reviewed = lexicon.ReviewedClues(answer))
        return reviewed->excluded ? std::vector<Clue>{} : Reviewed(lexicon, answer, *reviewed);
    const ThesaurusEntry* entry = lexicon.Synonyms().Find(answer);
    if (entry == nullptr || entry->senses.empty())
        return {};
    std::vector<Synonym> synonyms = BestSynonyms(lexicon, answer, *entry);
    std::string antonym = BestAntonym(lexicon, answer, *entry);
    std::vector<Clue> clues;
    if (!antonym.empty() && (synonyms.empty() || synonyms[0].score < kGoodScore))
        clues.push_back(AntonymClue(antonym));
    if (synonyms.empty())
        return clues;
    std::vector<std::string> words = {synonyms[0].word};
    size_t next = 1;
    if (synonyms.size() > 1 && synonyms[1].score >= synonyms[0].score - kSecondSynonymGap)
        words.push_back(synonyms[next++].word);
    clues.push_back(SynonymClue(words));
    // A second clue for an answer that recurs: the next strong synonyms, or the antonym.
    std::vector<std::string> more;
    for (size_t i = next; i < synonyms.size() && more.size() < 2; ++i)
        if (synonyms[i].score >= kGoodScore)
            more.push_back(synonyms[i].word);
    if (!more.empty())
        clues.push_back(SynonymClue(more));
    else if (!antonym.empty() && clues.size() == 1)
        clues.push_back(AntonymClue(antonym));
    return clues;
}
