#pragma once
// The rules both boards play by, on plain values: no scene is needed to check them.
#include <string>
#include <vector>

namespace BoardRules {

// Same number of entries, each as many letters long as its word (the TTS board's check too).
bool CheckLevelProgress(const std::vector<std::string>& levelProgress,
                        const std::vector<std::string>& wordList);

}  // namespace BoardRules
