/*
 * Works on plain word and index lists and keeps no state between calls. Judge sorts a released
 * word into answer, bonus word or wrong, while the other checks test letter orders and saved
 * progress before a board relies on them.
 */
#include "board/BoardRules.h"

#include <algorithm>
#include <cctype>

#include "board/Letters.h"

namespace BoardRules {
namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Answers are compared exactly as given and come first, so a word in both lists counts as an
// answer. Only the bonus lookup lowers the case: "CAT" matches a bonus entry "cat".
Judgement Judge(const std::string& word, const std::vector<std::string>& answers,
                const std::vector<bool>& shown, const std::vector<std::string>& bonus) {
    const auto at = std::find(answers.begin(), answers.end(), word);
    if (at != answers.end()) {
        const int index = static_cast<int>(at - answers.begin());
        // An answer past the end of `shown` counts as not shown yet, which also keeps the index in
        // range.
        const bool isShown = index < static_cast<int>(shown.size()) && shown[static_cast<std::size_t>(index)];
        return {isShown ? Verdict::Shown : Verdict::Found, index};
    }
    if (!word.empty() && std::find(bonus.begin(), bonus.end(), Lower(word)) != bonus.end())
        return {Verdict::Bonus, -1};
    return {};
}

bool IsATry(const std::string& word) {
    return Letters::Count(word) >= 2;
}

int SlotOf(const std::vector<int>& order, int letter) {
    const auto at = std::find(order.begin(), order.end(), letter);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

bool IsArrangementOf(const std::vector<int>& order, int count) {
    if (static_cast<int>(order.size()) != count)
        return false;
    // Sorted, a valid order reads 0, 1, 2 and so on: {2, 0, 1} passes, while {0, 0, 2} fails at i
    // = 1.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < count; ++i) {
        if (sorted[static_cast<std::size_t>(i)] != i)
            return false;
    }
    return true;
}

bool CheckLevelProgress(const std::vector<std::string>& levelProgress,
                        const std::vector<std::string>& wordList) {
    if (levelProgress.size() != wordList.size())
        return false;
    for (std::size_t i = 0; i < wordList.size(); ++i) {
        if (Letters::Count(levelProgress[i]) != Letters::Count(wordList[i]))
            return false;
    }
    return true;
}

}  // namespace BoardRules
