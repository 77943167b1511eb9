#pragma once
// The rules both boards play by, on plain values: no scene is needed to check them.
#include <string>
#include <vector>

namespace BoardRules {

// What a released word is on a board.
enum class Verdict {
    Wrong,  // no answer, no bonus word
    Shown,  // an answer shown already
    Found,  // an answer not shown yet: it opens
    Bonus,  // not an answer but a word of the level's bonus list
};
struct Judgement {
    Verdict verdict = Verdict::Wrong;
    int answer = -1;  // the answer's index for Shown and Found
};
// Judges `word` against `answers` (as the lines hold them) of which `shown[i]` tells whether answer
// i is shown; `bonus` holds the level's other valid words in lower case (empty on the TTS board).
Judgement Judge(const std::string& word, const std::vector<std::string>& answers,
                const std::vector<bool>& shown, const std::vector<std::string>& bonus);
// A wrong word is a try (the preview shakes) from two letters on; one letter is a touch.
bool IsATry(const std::string& word);

// The slot that letter `letter` stands in when order[s] is the letter of slot s; -1 when none.
int SlotOf(const std::vector<int>& order, int letter);
// `order` names each of `count` letters once: a stored order that does not cannot be shown.
bool IsArrangementOf(const std::vector<int>& order, int count);

// Same number of entries, each as many letters long as its word (the TTS board's check too).
bool CheckLevelProgress(const std::vector<std::string>& levelProgress,
                        const std::vector<std::string>& wordList);

}  // namespace BoardRules
