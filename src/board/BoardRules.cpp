#include "board/BoardRules.h"

#include "board/Letters.h"

namespace BoardRules {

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
