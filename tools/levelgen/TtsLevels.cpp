#include "TtsLevels.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "Rng.h"
#include "data/Const.h"

namespace {

constexpr int kAnswerRank = 8000;
constexpr int kOptionsPerStep = 600;
constexpr int kMaxCrossingLength = 6;  // answers after the first stay short, so that many fit
constexpr int kAttempts = 1000;        // restarts from a new first word; most levels need few
constexpr int kSearchBudget = 100;     // boards tried per attempt: short searches, many restarts
constexpr int kBranches = 4;           // placements tried per step
constexpr int kWrittenBonus = 5;       // placement score of an answer with a definition or fill-in

// The board: a fixed frame of kTtsMaxRows x kTtsMaxColumns; row 0 is the top.
class Board {
  public:
    struct Placement {
        int row = 0;
        int column = 0;
        bool horizontal = true;
        int crossings = 0;
    };

    // Whether `word` may go there: inside the frame, crossing only perpendicular words on equal
    // letters, and touching nothing else. Fills in the number of crossings.
    bool Fits(const std::string& word, Placement& at) const {
        int n = static_cast<int>(word.size());
        int dr = at.horizontal ? 0 : 1, dc = at.horizontal ? 1 : 0;
        if (!Inside(at.row, at.column) || !Inside(at.row + dr * (n - 1), at.column + dc * (n - 1)))
            return false;
        if (Occupied(at.row - dr, at.column - dc) || Occupied(at.row + dr * n, at.column + dc * n))
            return false;
        at.crossings = 0;
        for (int k = 0; k < n; ++k) {
            int r = at.row + dr * k, c = at.column + dc * k;
            const Cell& cell = _cells[r][c];
            if (cell.letter != 0) {
                if (cell.letter != word[k] || (at.horizontal ? cell.across : cell.down))
                    return false;
                ++at.crossings;
            } else if (Occupied(r - dc, c - dr) || Occupied(r + dc, c + dr)) {
                return false;
            }
        }
        return true;
    }

    void Place(const std::string& word, const Placement& at) {
        int dr = at.horizontal ? 0 : 1, dc = at.horizontal ? 1 : 0;
        for (int k = 0; k < static_cast<int>(word.size()); ++k) {
            Cell& cell = _cells[at.row + dr * k][at.column + dc * k];
            cell.letter = word[k];
            (at.horizontal ? cell.across : cell.down) = true;
        }
    }

    // Cells that a perpendicular word could still cross, with their letters.
    template <class Visit>
    void ForEachOpenCrossing(Visit visit) const {
        for (int r = 0; r < kTtsMaxRows; ++r)
            for (int c = 0; c < kTtsMaxColumns; ++c)
                if (_cells[r][c].letter != 0 && !(_cells[r][c].across && _cells[r][c].down))
                    visit(r, c, _cells[r][c].letter, !_cells[r][c].across);
    }

  private:
    struct Cell {
        char letter = 0;
        bool across = false;
        bool down = false;
    };
    static bool Inside(int r, int c) { return r >= 0 && r < kTtsMaxRows && c >= 0 && c < kTtsMaxColumns; }
    bool Occupied(int r, int c) const { return Inside(r, c) && _cells[r][c].letter != 0; }

    std::array<std::array<Cell, kTtsMaxColumns>, kTtsMaxRows> _cells{};
};

struct Placed {
    const PoolWord* entry;
    Board::Placement at;
};

class LevelMaker {
  public:
    LevelMaker(const Lexicon& lexicon, const std::vector<PoolWord>& pool, std::map<std::string, int>& uses)
        : _lexicon(lexicon), _pool(pool), _uses(uses) {}

    // The clue this word carries in the next level: the one it has carried least often.
    const Clue& CurrentClue(const PoolWord& entry) const {
        auto used = _clueUses.find(entry.word);
        if (used == _clueUses.end())
            return entry.clues.front();
        size_t best = 0;
        for (size_t i = 1; i < entry.clues.size(); ++i)
            if (used->second[i] < used->second[best])
                best = i;
        return entry.clues[best];
    }

    std::optional<TtsLevel> Make(int level, const std::string& fillerLetters) {
        int target = TargetQuestions(level);
        int seedLength = 6 + (2 * level + 150) / 299;  // the first across answer: 6 letters, later 8
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            Rng rng(static_cast<uint64_t>(level) * 1000003u + static_cast<uint64_t>(attempt));
            std::vector<Placed> placed;
            if (!Fill(target, seedLength, rng, placed))
                continue;
            TtsLevel made = Finish(placed, fillerLetters, rng);
            for (const Placed& item : placed) {
                ++_uses[item.entry->word];
                const Clue& clue = CurrentClue(*item.entry);
                std::vector<int>& clueUses = _clueUses[item.entry->word];
                clueUses.resize(item.entry->clues.size());
                ++clueUses[&clue - item.entry->clues.data()];
            }
            return made;
        }
        return std::nullopt;
    }

  private:
    // Options for the next word: least used across levels first (a word with a written clue counts
    // half a use less), in a random order among equals.
    std::vector<const PoolWord*> Options(int minLength, int maxLength, Rng& rng) const {
        std::vector<std::pair<uint64_t, const PoolWord*>> keyed;
        for (const PoolWord& entry : _pool) {
            int length = static_cast<int>(entry.word.size());
            if (length < minLength || length > maxLength)
                continue;
            auto used = _uses.find(entry.word);
            uint64_t uses = used == _uses.end() ? 0 : static_cast<uint64_t>(used->second);
            uint64_t order = 2 * uses + (CurrentClue(entry).written ? 0 : 1);
            keyed.push_back({(order << 40) | (rng.Next() >> 24), &entry});
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<const PoolWord*> options;
        for (size_t i = 0; i < keyed.size() && i < static_cast<size_t>(kOptionsPerStep); ++i)
            options.push_back(keyed[i].second);
        return options;
    }

    // A new answer must not repeat, hold or be built on another answer, nor share a clue word or a
    // clue; no clue may name another answer of the level.
    bool Compatible(const PoolWord& entry, const std::vector<Placed>& placed) const {
        const Clue& clue = CurrentClue(entry);
        for (const Placed& item : placed) {
            const Clue& other = CurrentClue(*item.entry);
            if (SharesWord(_lexicon, entry.word, item.entry->word) || clue.text == other.text ||
                ClueNames(_lexicon, clue, item.entry->word) || ClueNames(_lexicon, other, entry.word))
                return false;
            for (const std::string& word : clue.words)
                if (std::find(other.words.begin(), other.words.end(), word) != other.words.end())
                    return false;
        }
        return true;
    }

    bool Fill(int target, int seedLength, Rng& rng, std::vector<Placed>& placed) const {
        std::vector<const PoolWord*> seeds = Options(seedLength, seedLength, rng);
        std::vector<const PoolWord*> options = Options(3, kMaxCrossingLength, rng);
        if (seeds.empty() || options.empty())
            return false;
        const PoolWord* start = seeds[0];
        Board board;
        Board::Placement at;
        at.horizontal = true;
        at.row = kTtsMaxRows / 2 - 1 + rng.Below(3);
        at.column = rng.Below(kTtsMaxColumns - static_cast<int>(start->word.size()) + 1);
        board.Place(start->word, at);
        placed.push_back({start, at});
        int budget = kSearchBudget;
        return Extend(board, target, options, placed, rng, budget);
    }

    // Depth-first over the few best placements of each step, within a budget of boards tried.
    bool Extend(const Board& board, int target, const std::vector<const PoolWord*>& options,
                std::vector<Placed>& placed, Rng& rng, int& budget) const {
        if (static_cast<int>(placed.size()) >= target)
            return true;
        for (const Placed& next : Best(board, options, placed, rng)) {
            if (--budget < 0)
                return false;
            Board grown = board;
            grown.Place(next.entry->word, next.at);
            placed.push_back(next);
            if (Extend(grown, target, options, placed, rng, budget))
                return true;
            placed.pop_back();
        }
        return false;
    }

    // The best placement of each word, best first, at most kBranches of them: crossing most and adding
    // fewest new boxes fits the most answers in the frame; a small random term varies the boards.
    std::vector<Placed> Best(const Board& board, const std::vector<const PoolWord*>& options,
                             const std::vector<Placed>& placed, Rng& rng) const {
        std::vector<std::pair<int, Placed>> scored;
        for (const PoolWord* entry : options) {
            const std::string& word = entry->word;
            int wordBest = 0;
            std::optional<Board::Placement> wordAt;
            board.ForEachOpenCrossing([&](int r, int c, char letter, bool horizontal) {
                for (int k = 0; k < static_cast<int>(word.size()); ++k) {
                    if (word[k] != letter)
                        continue;
                    Board::Placement at;
                    at.horizontal = horizontal;
                    at.row = horizontal ? r : r - k;
                    at.column = horizontal ? c - k : c;
                    if (!board.Fits(word, at))
                        continue;
                    int newBoxes = static_cast<int>(word.size()) - at.crossings;
                    int score = 40 * at.crossings - 10 * newBoxes + rng.Below(25) +
                                (CurrentClue(*entry).written ? kWrittenBonus : 0);
                    if (!wordAt || score > wordBest) {
                        wordAt = at;
                        wordBest = score;
                    }
                }
            });
            if (wordAt)
                scored.push_back({wordBest, Placed{entry, *wordAt}});
        }
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Placed> best;
        for (const auto& [score, item] : scored) {
            if (static_cast<int>(best.size()) >= kBranches)
                break;
            bool onBoard = false;
            for (const Placed& other : placed)
                onBoard |= other.entry == item.entry;
            if (!onBoard && Compatible(*item.entry, placed))
                best.push_back(item);
        }
        return best;
    }

    TtsLevel Finish(std::vector<Placed> placed, const std::string& fillerLetters, Rng& rng) const {
        int minRow = kTtsMaxRows, maxRow = 0, minColumn = kTtsMaxColumns, maxColumn = 0;
        for (const Placed& item : placed) {
            int last = static_cast<int>(item.entry->word.size()) - 1;
            minRow = std::min(minRow, item.at.row);
            maxRow = std::max(maxRow, item.at.horizontal ? item.at.row : item.at.row + last);
            minColumn = std::min(minColumn, item.at.column);
            maxColumn = std::max(maxColumn, item.at.horizontal ? item.at.column + last : item.at.column);
        }
        // Across answers top to bottom, then down answers left to right.
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            if (a.at.horizontal != b.at.horizontal)
                return a.at.horizontal;
            if (a.at.horizontal)
                return a.at.row != b.at.row ? a.at.row < b.at.row : a.at.column < b.at.column;
            return a.at.column != b.at.column ? a.at.column < b.at.column : a.at.row < b.at.row;
        });
        TtsLevel level;
        level.columns = maxColumn - minColumn + 1;
        level.rows = maxRow - minRow + 1;
        size_t shortest = 99;
        for (const Placed& item : placed) {
            TtsQuestion question;
            question.answer = item.entry->word;
            const Clue& clue = CurrentClue(*item.entry);
            question.clue = clue.text;
            question.clueWords = clue.words;
            question.writtenClue = clue.written;
            question.x = item.at.column - minColumn;
            question.y = maxRow - item.at.row;
            question.horizontal = item.at.horizontal;
            level.questions.push_back(question);
            level.maxlength = std::max(level.maxlength, static_cast<int>(question.answer.size()));
            shortest = std::min(shortest, question.answer.size());
        }
        // The first fillers of the pool complete every short answer's tray.
        for (size_t i = shortest; i < static_cast<size_t>(level.maxlength); ++i)
            level.extraLetters += fillerLetters[rng.Below(static_cast<int>(fillerLetters.size()))];
        return level;
    }

    const Lexicon& _lexicon;
    const std::vector<PoolWord>& _pool;
    std::map<std::string, int>& _uses;
    std::map<std::string, std::vector<int>> _clueUses;  // per word: levels that showed each clue
};

bool IsAntonymClue(const std::string& text) {
    return text.rfind("Lawan kata ", 0) == 0;
}

// Pronouns and particles: their thesaurus "synonyms" make poor clues.
bool IsFunctionWord(const Lexicon& lexicon, const std::string& word) {
    const std::string pos = lexicon.Synonyms().MainPartOfSpeech(word);
    return pos == "pron" || pos == "p";
}

// Every letter of the answer pool once per occurrence, so that a draw follows Indonesian spelling.
std::string FillerLetters(const std::vector<PoolWord>& pool) {
    std::string letters;
    for (const PoolWord& entry : pool)
        letters += entry.word;
    return letters;
}

}  // namespace

int TargetQuestions(int level) {
    return 5 + (9 * level + 149) / (Const::CLASSIC_TOTAL_LEVEL - 1);
}

double BoardScale(int columns, int rows) {
    const double pitch = 80.0 * (1.0 + Const::CELL_GAP_COEF);
    const double width = (columns - 1) * pitch + 80.0, height = (rows - 1) * pitch + 80.0;
    const double available = 1080.0 - 148.0;
    double scale = width / height < available / 450.0 ? 450.0 / height : available / width;
    return std::min(scale, 1.0);
}

std::vector<PoolWord> TtsAnswerPool(const Lexicon& lexicon) {
    std::vector<PoolWord> pool;
    for (const std::string& word : lexicon.ValidWords()) {
        const ClueOverride* reviewed = lexicon.ReviewedClues(word);
        // A hand-written clue vouches for a word beyond the frequency cut (a fruit, an animal).
        int maxRank = reviewed != nullptr ? Lexicon::kNotRanked : kAnswerRank;
        if (word.size() < 3 || word.size() > 8 || !lexicon.IsAnswerWord(word, maxRank))
            continue;
        if (IsFunctionWord(lexicon, word) && reviewed == nullptr)
            continue;  // "kami", "meski": only with a reviewed clue
        std::vector<Clue> clues = MakeClues(lexicon, word);
        if (!clues.empty())
            pool.push_back({word, clues});
    }
    // One answer per clue and length, one per antonym clue: reviewed words claim first, then the
    // more common words.
    std::vector<PoolWord*> claimOrder;
    for (PoolWord& entry : pool)
        claimOrder.push_back(&entry);
    std::stable_sort(claimOrder.begin(), claimOrder.end(), [&](const PoolWord* a, const PoolWord* b) {
        bool reviewedA = lexicon.ReviewedClues(a->word) != nullptr;
        bool reviewedB = lexicon.ReviewedClues(b->word) != nullptr;
        if (reviewedA != reviewedB)
            return reviewedA;
        return lexicon.Rank(a->word) < lexicon.Rank(b->word);
    });
    std::set<std::string> claimed;
    for (PoolWord* entry : claimOrder) {
        std::vector<Clue> kept;
        for (const Clue& clue : entry->clues) {
            std::string key =
                IsAntonymClue(clue.text) ? clue.text : clue.text + "\t" + std::to_string(entry->word.size());
            if (claimed.insert(key).second)
                kept.push_back(clue);
        }
        entry->clues = kept;
    }
    pool.erase(
        std::remove_if(pool.begin(), pool.end(), [](const PoolWord& entry) { return entry.clues.empty(); }),
        pool.end());
    return pool;
}

std::vector<TtsLevel> BuildTtsLevels(const Lexicon& lexicon, std::string& error) {
    std::vector<PoolWord> pool = TtsAnswerPool(lexicon);
    std::string fillers = FillerLetters(pool);
    std::map<std::string, int> uses;
    LevelMaker maker(lexicon, pool, uses);
    std::vector<TtsLevel> levels;
    for (int level = 0; level < Const::CLASSIC_TOTAL_LEVEL; ++level) {
        std::optional<TtsLevel> made = maker.Make(level, fillers);
        if (!made) {
            error = "no crossword found for TTS level " + std::to_string(level);
            return {};
        }
        levels.push_back(*made);
    }
    // No clue may serve two answers of one length anywhere: a player could not tell them apart.
    std::map<std::string, std::string> answerOfClue;
    for (const TtsLevel& level : levels)
        for (const TtsQuestion& question : level.questions) {
            std::string key = IsAntonymClue(question.clue)
                                  ? question.clue
                                  : question.clue + "\t" + std::to_string(question.answer.size());
            auto [found, added] = answerOfClue.emplace(key, question.answer);
            if (!added && found->second != question.answer) {
                error =
                    "the clue \"" + question.clue + "\" serves " + found->second + " and " + question.answer;
                return {};
            }
        }
    return levels;
}
