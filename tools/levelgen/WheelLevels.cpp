#include "WheelLevels.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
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
};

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

// Takes the most common answer words one by one, keeping each that still lets every answer be placed.
void ChooseAnswers(const Lexicon& lexicon, int maxAnswers, Candidate& candidate) {
    std::vector<std::string> options;
    for (const std::string& word : candidate.subwords)
        if (word != candidate.base && lexicon.IsAnswerWord(word, kCommonRank))
            options.push_back(word);
    std::stable_sort(options.begin(), options.end(), [&](const std::string& a, const std::string& b) {
        return lexicon.Rank(a) < lexicon.Rank(b);
    });
    candidate.accepted = {candidate.base};
    for (const std::string& option : options) {
        if (static_cast<int>(candidate.accepted.size()) >= maxAnswers)
            break;
        std::vector<std::string> trial = candidate.accepted;
        trial.push_back(option);
        SortAnswers(lexicon, trial);
        int width = 0, height = 0;
        if (LayOut(trial, width, height))
            candidate.accepted.push_back(option);
    }
}

int RankPenalty(int rank) {
    if (rank <= 1000)
        return 0;
    if (rank <= kVeryCommonRank)
        return 1;
    return 3;
}

int BonusCount(const Candidate& candidate, int answers) {
    return static_cast<int>(candidate.subwords.size()) - answers;
}

// Lower is better: common answers and a common base word; daily levels also want many bonus words.
double Score(const Lexicon& lexicon, const Candidate& candidate, int answers, bool daily) {
    double penalty = 0;
    for (int i = 0; i < answers; ++i)
        penalty += RankPenalty(lexicon.Rank(candidate.accepted[i]));
    double score = 10.0 * penalty / answers + RankPenalty(lexicon.Rank(candidate.base));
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
        if (static_cast<int>(word.size()) != band.letters || !lexicon.IsAnswerWord(word, kCommonRank))
            continue;
        Candidate candidate{word, Sorted(word), {}, {}};
        Letters wheel(word);
        for (const IndexedWord& entry : index)
            if (entry.word.size() <= word.size() && wheel.Holds(entry.letters))
                candidate.subwords.push_back(entry.word);
        ChooseAnswers(lexicon, band.maxAnswers, candidate);
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

WheelLevel MakeLevel(const Lexicon& lexicon, const Candidate& candidate, int answerCount) {
    WheelLevel level;
    level.base = candidate.base;
    level.word = candidate.key;
    level.answers.assign(candidate.accepted.begin(), candidate.accepted.begin() + answerCount);
    SortAnswers(lexicon, level.answers);
    std::set<std::string> answers(level.answers.begin(), level.answers.end());
    for (const std::string& word : candidate.subwords)
        if (answers.count(word) == 0)
            level.validWords.push_back(word);
    LayOut(level.answers, level.width, level.height);
    return level;
}

}  // namespace

const std::vector<WheelBand>& WheelBands() {
    static const std::vector<WheelBand> bands = {
        {0, 60, 4, 3, 4},
        {60, 180, 5, 4, 7},
        {240, 330, 6, 5, 10},
        {570, 330, 7, 7, 14},
    };
    return bands;
}

int TargetAnswers(const WheelBand& band, int level) {
    int step = level - band.firstLevel;
    int span = band.maxAnswers - band.minAnswers + 1;
    return band.minAnswers + std::min(span - 1, step * span / band.levelCount);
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
        if (word.size() >= 3 && word.size() <= 7)
            index.push_back({word, Letters(word)});
    std::set<int> daily(dailyLevels.begin(), dailyLevels.end());
    std::vector<WheelLevel> levels(Const::TOTAL_LEVEL);
    std::set<std::string> usedKeys;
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
            bool isDaily = daily.count(level) > 0;
            const Candidate* best = nullptr;
            double bestScore = 0;
            for (const Candidate& candidate : candidates) {
                if (static_cast<int>(candidate.accepted.size()) < answers || usedKeys.count(candidate.key))
                    continue;
                if (isDaily && BonusCount(candidate, answers) < richBonus)
                    continue;
                double score = Score(lexicon, candidate, answers, isDaily);
                if (best == nullptr || score < bestScore) {
                    best = &candidate;
                    bestScore = score;
                }
            }
            if (best == nullptr) {
                error = "no wheel of " + std::to_string(band.letters) + " letters left with " +
                        std::to_string(answers) + " answers for level " + std::to_string(level);
                return {};
            }
            usedKeys.insert(best->key);
            levels[level] = MakeLevel(lexicon, *best, answers);
        }
    }
    return levels;
}
