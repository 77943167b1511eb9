/*
 * Builds a plain-text report on finished levels, for judging their quality by eye. The wheel part
 * goes band by band and adds an overall share of common answers; the crossword-style part gathers
 * figures over all its levels and ends with sample clues. Both collect numbers in Range objects
 * and format them as text, without changing the levels.
 */
#include "Summary.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Running minimum, maximum and average. The start values are reversed so that the first Add
// replaces both ends: 3, 5 and 4 give "3-5 (avg 4.0)". While count is 0 the ends hold no real
// value, so test count before printing a range that may be empty.
struct Range {
    int low = 1 << 30;
    int high = -(1 << 30);
    long total = 0;
    int count = 0;

    void Add(int value) {
        low = std::min(low, value);
        high = std::max(high, value);
        total += value;
        ++count;
    }
    std::string Text() const {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%d-%d (avg %.1f)", low, high,
                      count ? double(total) / count : 0.0);
        return buffer;
    }
};

std::string Percent(int part, int whole) {
    char buffer[32];
    // Multiplying by 100.0 first keeps the division in floating point, so 1 of 3 gives "33.3%". A
    // whole of 0 gives "0.0%" instead of dividing by zero.
    std::snprintf(buffer, sizeof buffer, "%.1f%%", whole ? 100.0 * part / whole : 0.0);
    return buffer;
}

std::string WheelSummary(const Lexicon& lexicon, const std::vector<WheelLevel>& wheel,
                         const std::vector<int>& dailyLevels) {
    // The bands index straight into `wheel`, so it must hold a level for every number they cover.
    // `dailyLevels` uses the same zero-based indexes.
    std::string text = "Word-wheel levels\n";
    std::set<int> daily(dailyLevels.begin(), dailyLevels.end());
    int allAnswers = 0, allCommon = 0;
    for (const WheelBand& band : WheelBands()) {
        Range answers, bonus, width, height, dailyAnswers, dailyBonus;
        int total = 0, top3000 = 0, top8000 = 0;
        for (int i = band.firstLevel; i < band.firstLevel + band.levelCount; ++i) {
            const WheelLevel& level = wheel[i];
            answers.Add(static_cast<int>(level.answers.size()));
            bonus.Add(static_cast<int>(level.validWords.size()));
            width.Add(level.width);
            height.Add(level.height);
            if (daily.count(i)) {
                dailyAnswers.Add(static_cast<int>(level.answers.size()));
                dailyBonus.Add(static_cast<int>(level.validWords.size()));
            }
            for (const std::string& answer : level.answers) {
                ++total;
                // Each comparison adds 0 or 1. The "top 3000" and "top 8000" labels below are
                // fixed text, so they must be edited along with these constants.
                top3000 += lexicon.Rank(answer) <= kVeryCommonRank;
                top8000 += lexicon.Rank(answer) <= kCommonRank;
            }
        }
        // Sums answers over the bands, so the overall share weighs each band by its number of
        // answers instead of averaging the percentages.
        allAnswers += total;
        allCommon += top8000;
        // Level numbers are printed from 1: a band starting at index 0 with 50 levels reads
        // "1-50". The largest width and height may come from different levels, so boards of 5x9
        // and 8x6 print as "8x9".
        text += "  levels " + std::to_string(band.firstLevel + 1) + "-" +
                std::to_string(band.firstLevel + band.levelCount) + ": " + std::to_string(band.letters) +
                " letters, answers " + answers.Text() + ", in top 3000 " + Percent(top3000, total) +
                ", in top 8000 " + Percent(top8000, total) + ", bonus words " + bonus.Text() +
                ", board up to " + std::to_string(width.high) + "x" + std::to_string(height.high) + "\n";
        if (dailyAnswers.count)
            text += "    daily levels (" + std::to_string(dailyAnswers.count) + "): answers " +
                    dailyAnswers.Text() + ", bonus words " + dailyBonus.Text() + "\n";
    }
    text += "  all answers in top 8000: " + Percent(allCommon, allAnswers) + "\n";
    return text;
}

std::string TtsSummary(const std::vector<TtsLevel>& tts) {
    std::string text = "TTS levels\n";
    Range questions, columns, rows, lengths;
    double lowScale = 1, highScale = 0;
    int antonymClues = 0, writtenClues = 0, clues = 0;
    for (const TtsLevel& level : tts) {
        questions.Add(static_cast<int>(level.questions.size()));
        columns.Add(level.columns);
        rows.Add(level.rows);
        double scale = BoardScale(level.columns, level.rows);
        lowScale = std::min(lowScale, scale);
        highScale = std::max(highScale, scale);
        for (const TtsQuestion& question : level.questions) {
            lengths.Add(static_cast<int>(question.answer.size()));
            ++clues;
            // rfind with position 0 tests only the start of the text. The prefix must match the
            // one AntonymClue writes in Clues.cpp, or this count drops to zero.
            antonymClues += question.clue.rfind("Lawan kata ", 0) == 0;
            writtenClues += question.writtenClue;
        }
    }
    char scales[64];
    std::snprintf(scales, sizeof scales, "%.2f-%.2f", lowScale, highScale);
    text += "  questions " + questions.Text() + ", answer length " + lengths.Text() + "\n";
    text += "  board columns " + columns.Text() + ", rows " + rows.Text() + ", scale " + scales + "\n";
    text += "  antonym clues " + Percent(antonymClues, clues) + ", definitions and fill-ins " +
            Percent(writtenClues, clues) + "\n  sample clues:\n";
    for (int i = 0; i < 10 && !tts.empty(); ++i) {
        // Spreads ten samples from the first level to the last: with 100 levels the indexes are 0,
        // 11, 22 and so on to 99. With fewer than ten levels some repeat.
        const TtsLevel& level = tts[i * (tts.size() - 1) / 9];
        // Moves on one question per sample, wrapping round, so the samples are not all first
        // questions.
        const TtsQuestion& question = level.questions[i % level.questions.size()];
        text += "    " + question.answer + ": \"" + question.clue + "\"\n";
    }
    return text;
}

}  // namespace

std::string QualitySummary(const Lexicon& lexicon, const std::vector<WheelLevel>& wheel,
                           const std::vector<int>& dailyLevels, const std::vector<TtsLevel>& tts) {
    return WheelSummary(lexicon, wheel, dailyLevels) + TtsSummary(tts);
}
