#include "WheelLevels.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "data/Const.h"
#include "wordwheel/CrosswordGenerator.h"

namespace {

struct Letters {
    std::array<uint8_t, 26> count{};
    uint32_t mask = 0;

    explicit Letters(const std::string& word) {
        for (char c : word) {
            ++count[c - 'a'];
            mask |= 1u << (c - 'a');
        }
    }
    bool Holds(const Letters& other) const {
        if ((other.mask & ~mask) != 0)
            return false;
        for (int i = 0; i < 26; ++i)
            if (other.count[i] > count[i])
                return false;
        return true;
    }
};

struct Candidate {
    std::string base;
    std::string key;                    // sorted letters: one level per letter set
    std::vector<std::string> accepted;  // base first, then each answer in the order it was accepted
    std::vector<std::string> subwords;  // every valid word the wheel makes
    std::vector<std::string> options;   // the subwords that may be answers, base word aside
};

using Uses = std::map<std::string, int>;  // answer word -> levels that ask for it so far

constexpr int kWheelsTried = 12;  // wheels filled per level before the best is taken

// 0 for the 1,000 most frequent words, 1 to 3,000, 2 beyond, 3 for a rare word: a word of a lower
// tier is asked first.
int CommonTier(const Lexicon& lexicon, const std::string& word) {
    if (lexicon.IsRare(word))
        return 3;
    int rank = lexicon.Rank(word);
    return rank <= 1000 ? 0 : rank <= kVeryCommonRank ? 1 : 2;
}

int AnswerCap(const Lexicon& lexicon, const std::string& word) {
    return lexicon.IsRare(word) ? kMaxRareAnswerUses : kMaxAnswerUses;
}

struct IndexedWord {
    std::string word;
    Letters letters;
};

std::string Sorted(std::string word) {
    std::sort(word.begin(), word.end());
    return word;
}

// Longest first, then the more common first.
void SortAnswers(const Lexicon& lexicon, std::vector<std::string>& answers) {
    std::sort(answers.begin(), answers.end(), [&](const std::string& a, const std::string& b) {
        if (a.size() != b.size())
            return a.size() > b.size();
        if (lexicon.Rank(a) != lexicon.Rank(b))
            return lexicon.Rank(a) < lexicon.Rank(b);
        return a < b;
    });
}

// Nouns and verbs make the best base words: "rumah", "bermain" rather than "bagaimana".
bool IsNounOrVerb(const Lexicon& lexicon, const std::string& word) {
    const ThesaurusEntry* entry = lexicon.Synonyms().Find(word);
    if (entry == nullptr)
        return false;
    const auto& pos = entry->partsOfSpeech;
    return std::find(pos.begin(), pos.end(), "n") != pos.end() ||
           std::find(pos.begin(), pos.end(), "v") != pos.end();
}

int UsesOf(const Uses& uses, const std::string& word) {
    auto found = uses.find(word);
    return found == uses.end() ? 0 : found->second;
}

bool Fits(const Lexicon& lexicon, std::vector<std::string> answers) {
    SortAnswers(lexicon, answers);
    int width = 0, height = 0;
    return LayOut(answers, width, height);
}

// A rarer answer gives way to a more common bonus word wherever the board still fits.
void PreferCommonWords(const Lexicon& lexicon, const std::vector<std::string>& options,
                       Candidate& candidate) {
    bool improved = true;
    while (improved) {
        improved = false;
        for (size_t i = candidate.accepted.size(); i-- > 1 && !improved;) {
            const int tier = CommonTier(lexicon, candidate.accepted[i]);
            for (const std::string& option : options) {
                if (CommonTier(lexicon, option) >= tier ||
                    std::find(candidate.accepted.begin(), candidate.accepted.end(), option) !=
                        candidate.accepted.end())
                    continue;
                std::vector<std::string> trial = candidate.accepted;
                trial[i] = option;
                if (Fits(lexicon, trial)) {
                    candidate.accepted[i] = option;
                    improved = true;
                    break;
                }
            }
        }
    }
}

// Takes the answer words one by one, more common tiers first and the least used first within a
// tier, keeping each that still lets every answer be placed; words at the reuse cap are left out.
void ChooseAnswers(const Lexicon& lexicon, const Uses& uses, int maxAnswers, Candidate& candidate) {
    std::vector<std::string> options;
    for (const std::string& word : candidate.options)
        if (UsesOf(uses, word) < AnswerCap(lexicon, word))
            options.push_back(word);
    std::stable_sort(options.begin(), options.end(), [&](const std::string& a, const std::string& b) {
        int tierA = CommonTier(lexicon, a), tierB = CommonTier(lexicon, b);
        if (tierA != tierB)
            return tierA < tierB;
        if (UsesOf(uses, a) != UsesOf(uses, b))
            return UsesOf(uses, a) < UsesOf(uses, b);
        return lexicon.Rank(a) < lexicon.Rank(b);
    });
    candidate.accepted = {candidate.base};
    for (const std::string& option : options) {
        if (static_cast<int>(candidate.accepted.size()) >= maxAnswers)
            break;
        std::vector<std::string> trial = candidate.accepted;
        trial.push_back(option);
        if (Fits(lexicon, trial))
            candidate.accepted.push_back(option);
    }
    PreferCommonWords(lexicon, options, candidate);
}

int RankPenalty(const Lexicon& lexicon, const std::string& word) {
    int rank = lexicon.Rank(word);
    return lexicon.IsRare(word) ? 3 : rank <= 1000 ? 0 : rank <= kVeryCommonRank ? 1 : 3;
}

int BonusCount(const Candidate& candidate, int answers) {
    return static_cast<int>(candidate.subwords.size()) - answers;
}

// Lower is better: common answers and a common base word, answers not yet used often; daily
// levels also want many bonus words.
double Score(const Lexicon& lexicon, const Uses& uses, const Candidate& candidate, int answers, bool daily) {
    double penalty = 0, used = 0;
    for (int i = 0; i < answers; ++i) {
        penalty += RankPenalty(lexicon, candidate.accepted[i]);
        used += UsesOf(uses, candidate.accepted[i]);
    }
    double score = 10.0 * penalty / answers + RankPenalty(lexicon, candidate.base) +
                   2.0 * used / (answers * kMaxAnswerUses);
    if (!IsNounOrVerb(lexicon, candidate.base))
        score += 3;
    if (daily)
        score -= std::min(BonusCount(candidate, answers), 60) * 0.2;
    return score;
}

std::vector<Candidate> Candidates(const Lexicon& lexicon, const WheelBand& band,
                                  const std::vector<IndexedWord>& index) {
    std::vector<Candidate> candidates;
    for (const std::string& word : lexicon.ValidWords()) {
        if (static_cast<int>(word.size()) != band.letters || !lexicon.IsBaseWord(word, kCommonRank))
            continue;
        Candidate candidate{word, Sorted(word), {}, {}, {}};
        Letters wheel(word);
        for (const IndexedWord& entry : index)
            if (entry.word.size() <= word.size() && wheel.Holds(entry.letters)) {
                candidate.subwords.push_back(entry.word);
                if (entry.word != word && lexicon.IsAnswerWord(entry.word, kCommonRank))
                    candidate.options.push_back(entry.word);
            }
        ChooseAnswers(lexicon, {}, band.maxAnswers, candidate);  // the best case, before any reuse
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

WheelLevel MakeLevel(const Lexicon& lexicon, const Candidate& candidate) {
    WheelLevel level;
    level.base = candidate.base;
    level.word = candidate.key;
    level.answers = candidate.accepted;
    SortAnswers(lexicon, level.answers);
    std::set<std::string> answers(level.answers.begin(), level.answers.end());
    for (const std::string& word : candidate.subwords)
        if (answers.count(word) == 0)
            level.validWords.push_back(word);
    LayOut(level.answers, level.width, level.height);
    return level;
}

// The best wheel for one level: the most promising wheels by their best case, each then filled
// with the answers the reuse so far still allows.
std::optional<Candidate> PickWheel(const Lexicon& lexicon, const std::vector<Candidate>& candidates,
                                   const std::set<std::string>& usedKeys, const Uses& uses, int answers,
                                   bool daily, int richBonus) {
    std::vector<std::pair<double, const Candidate*>> ranked;
    for (const Candidate& candidate : candidates) {
        if (static_cast<int>(candidate.accepted.size()) < answers || usedKeys.count(candidate.key) ||
            UsesOf(uses, candidate.base) >= AnswerCap(lexicon, candidate.base))
            continue;
        if (daily && BonusCount(candidate, answers) < richBonus)
            continue;
        ranked.push_back({Score(lexicon, uses, candidate, answers, daily), &candidate});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::optional<Candidate> best;
    double bestScore = 0;
    int tried = 0;
    for (const auto& [estimate, candidate] : ranked) {
        if (tried >= kWheelsTried)
            break;
        Candidate filled = *candidate;
        ChooseAnswers(lexicon, uses, answers, filled);
        if (static_cast<int>(filled.accepted.size()) < answers)
            continue;
        ++tried;
        double score = Score(lexicon, uses, filled, answers, daily);
        if (!best || score < bestScore) {
            best = filled;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

const std::vector<WheelBand>& WheelBands() {
    // Each band starts at about the count the band before ended on, so a longer wheel brings
    // longer answers rather than fewer of them.
    static const std::vector<WheelBand> bands = {
        {0, 15, 4, 3, 4},     {15, 105, 5, 4, 7},    {120, 270, 6, 6, 10},
        {390, 360, 7, 9, 12}, {750, 150, 8, 10, 12},
    };
    return bands;
}

int TargetAnswers(const WheelBand& band, int level) {
    int step = level - band.firstLevel;
    int span = std::max(1, band.maxAnswers - band.minAnswers);
    int rising = band.minAnswers + std::min(span - 1, step * span / band.levelCount);
    return std::min(band.maxAnswers, rising + (step % 5 == 4 ? 1 : 0));
}

bool LayOut(const std::vector<std::string>& answers, int& width, int& height) {
    CrosswordGenerator generator;
    generator.words = answers;
    std::vector<CrossedWord> placed = generator.Generate();
    if (placed.size() != answers.size())
        return false;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const CrossedWord& word : placed) {
        int last = static_cast<int>(word.word.size()) - 1;
        int endX = word.horizontal ? word.position.x + last : word.position.x;
        int endY = word.horizontal ? word.position.y : word.position.y - last;
        minX = std::min(minX, word.position.x);
        maxX = std::max(maxX, endX);
        minY = std::min(minY, endY);
        maxY = std::max(maxY, word.position.y);
    }
    width = maxX - minX + 1;
    height = maxY - minY + 1;
    return width <= kWheelMaxWidth && height <= kWheelMaxHeight;
}

std::vector<WheelLevel> BuildWheelLevels(const Lexicon& lexicon, const std::vector<int>& dailyLevels,
                                         std::string& error) {
    std::vector<IndexedWord> index;
    for (const std::string& word : lexicon.ValidWords())
        if (word.size() >= 3 && word.size() <= kMaxWheelLetters)
            index.push_back({word, Letters(word)});
    std::set<int> daily(dailyLevels.begin(), dailyLevels.end());
    std::vector<WheelLevel> levels(Const::TOTAL_LEVEL);
    std::set<std::string> usedKeys;
    Uses uses;
    for (const WheelBand& band : WheelBands()) {
        std::vector<Candidate> candidates = Candidates(lexicon, band, index);
        // Daily levels choose first, among the wheels with most bonus words (the top quarter);
        // then the levels with most answers, which have the fewest fitting wheels.
        std::vector<int> bonusCounts;
        for (const Candidate& candidate : candidates)
            if (static_cast<int>(candidate.accepted.size()) >= band.minAnswers)
                bonusCounts.push_back(BonusCount(candidate, band.minAnswers));
        std::sort(bonusCounts.begin(), bonusCounts.end());
        const int richBonus = bonusCounts.empty() ? 0 : bonusCounts[bonusCounts.size() * 3 / 4];
        std::vector<int> order;
        for (int level = band.firstLevel; level < band.firstLevel + band.levelCount; ++level)
            order.push_back(level);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (daily.count(a) != daily.count(b))
                return daily.count(a) > daily.count(b);
            return TargetAnswers(band, a) > TargetAnswers(band, b);
        });
        for (int level : order) {
            int answers = TargetAnswers(band, level);
            std::optional<Candidate> best =
                PickWheel(lexicon, candidates, usedKeys, uses, answers, daily.count(level) > 0, richBonus);
            if (!best) {
                error = "no wheel of " + std::to_string(band.letters) + " letters left with " +
                        std::to_string(answers) + " answers for level " + std::to_string(level);
                return {};
            }
            usedKeys.insert(best->key);
            for (const std::string& answer : best->accepted)
                ++uses[answer];
            levels[level] = MakeLevel(lexicon, *best);
        }
    }
    return levels;
}
