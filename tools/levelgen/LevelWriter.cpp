/*
 * Turns finished levels and the lexicon into the text that is stored on disk. The builders only
 * return strings and leave the disk alone; WriteFile is the one function here that touches it, so
 * a caller builds the text first and then passes it on with a path.
 */
#include "LevelWriter.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "data/CUtils.h"

namespace {

// Puzzle words are 3 to 8 letters; longer words appear only in clues.
constexpr size_t kLongestPuzzleWord = 8;

}  // namespace

std::string WheelLevelJson(const WheelLevel& level) {
    nlohmann::ordered_json json;
    json["word"] = level.word;
    json["answers"] = CUtils::BuildStringFromCollection(level.answers, '|');
    json["validWords"] = CUtils::BuildStringFromCollection(level.validWords, '|');
    return json.dump(2) + "\n";
}

std::string TtsLevelJson(const TtsLevel& level) {
    // The ordered variant writes keys in the order they are assigned below; the plain json type
    // would sort them by name.
    nlohmann::ordered_json json;
    json["extraLetters"] = level.extraLetters;
    // These five arrays run in parallel: index i in each describes question i. Creating them up
    // front makes a level without questions store [] for them.
    json["answers"] = nlohmann::ordered_json::array();
    json["clues"] = nlohmann::ordered_json::array();
    json["positionx"] = nlohmann::ordered_json::array();
    json["positiony"] = nlohmann::ordered_json::array();
    json["isHorizontal"] = nlohmann::ordered_json::array();
    for (const TtsQuestion& question : level.questions) {
        json["answers"].push_back(question.answer);
        json["clues"].push_back(question.clue);
        json["positionx"].push_back(question.x);
        json["positiony"].push_back(question.y);
        json["isHorizontal"].push_back(question.horizontal);
    }
    json["maxlength"] = level.maxlength;
    return json.dump(2) + "\n";
}

std::string WordSetText(const Lexicon& lexicon, const std::vector<TtsLevel>& ttsLevels) {
    std::set<std::string> words;
    for (const std::string& word : lexicon.ValidWords())
        if (word.size() >= 3 && word.size() <= kLongestPuzzleWord)
            words.insert(word);
    // Clue words go in whatever their length, and the set merges those already added above.
    for (const TtsLevel& level : ttsLevels)
        for (const TtsQuestion& question : level.questions)
            for (const std::string& word : question.clueWords)
                words.insert(word);
    std::string text;
    for (const std::string& word : words) {
        int rank = lexicon.Rank(word);
        text += word + "\t" + std::to_string(rank == Lexicon::kNotRanked ? 0 : rank) + "\n";
    }
    return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::error_code ignored;
    // The error is dropped because a folder that could not be made shows up as a failed open
    // below, while a bare file name has no parent to make.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}
