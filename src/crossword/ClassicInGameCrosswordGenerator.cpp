/*
 * Walks the answers once, growing a pool of filler letters as it goes, and builds each placed word
 * from the entries at the same index. The result is kept in crossedWords and also returned as a
 * copy.
 */
#include "crossword/ClassicInGameCrosswordGenerator.h"

#include "board/Letters.h"
#include "crossword/ClassicLetters.h"

namespace Orvane::Main::ClassicMode {

std::vector<CrossedWord> ClassicInGameCrosswordGenerator::Generate(const ClassicGameLevel& level) {
    crossedWords.clear();
    std::string pool = level.extraLetters;
    const std::size_t count = level.answers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& answer = level.answers[i];
        // Added before the fillers are cut, so an answer's own letters can pad its tray.
        pool += answer;
        CrossedWord word;
        word.word = answer;
        word.horizontal = i < level.isHorizontal.size() && level.isHorizontal[i];
        word.position = Position(i < level.positionx.size() ? level.positionx[i] : 0,
                                 i < level.positiony.size() ? level.positiony[i] : 0);
        word.clue = i < level.clues.size() ? level.clues[i] : "";
        word.letters = answer;
        const int length = Letters::Count(answer);
        // Extra letters "XY", answer "CAT" and maxlength 6 give the pool "XYCAT" and the tray
        // "CATXYC".
        if (length < level.maxlength)
            word.letters = answer + ClassicLetters::Prefix(pool, level.maxlength - length);
        crossedWords.push_back(word);
    }
    return crossedWords;
}

}  // namespace Orvane::Main::ClassicMode
