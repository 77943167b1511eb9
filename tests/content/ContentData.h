#pragma once
// The shipped levels, loaded once through the game's own loaders, and the committed word set and
// blocklist that the checks compare them with.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "crossword/ClassicGameLevel.h"
#include "wordwheel/GameLevel.h"

struct ContentData {
    std::vector<std::optional<GameLevel>> wheel;           // index = level
    std::vector<std::optional<ClassicGameLevel>> classic;  // index = TTS level
    std::map<std::string, int> ranks;                      // words.txt: word -> rank (0: unranked)
    std::set<std::string> blocked;
    std::set<std::string> notAnswers;  // valid bonus words that are never answers
    std::set<std::string> notBase;     // answers that never make a level's base word
    std::set<std::string> rare;        // literary or rare words: answers in few levels
    std::vector<std::pair<std::string, std::string>> spellings;  // standard, variant
    std::map<std::string, std::set<std::string>> writtenClues;   // answer -> its definitions and fill-ins
    std::map<std::string, int> reviewedClueCount;                // answer -> reviewed clue lines
    std::set<std::string> notTtsAnswers;                         // "answer: -" in clues.txt

    static const ContentData& Get();
};

std::string RepoPath(const std::string& relative);
std::vector<std::string> SplitBars(const std::string& text);
// Whether every letter of `word` is on the wheel as often as the word uses it.
bool WheelMakes(const std::string& wheel, const std::string& word);
bool IsLowerAz(const std::string& word);
