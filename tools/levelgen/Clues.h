#pragma once
// TTS clues from the thesaurus: synonyms that list the answer back in a sense of the same meaning,
// common words first, or an antonym clue ("Lawan kata ..."), or a reviewed clue from clues.txt.
#include <optional>
#include <string>
#include <vector>

#include "Lexicon.h"

struct Clue {
    std::string text;
    std::vector<std::string> words;  // the words the clue names
};

// Clue for `answer`, or nothing when neither the thesaurus nor the review offers a good one.
std::optional<Clue> MakeClue(const Lexicon& lexicon, const std::string& answer);
// Whether `a` and `b` are the same word in the clue rules' sense: one holds the other or both are
// built on the same root.
bool SharesWord(const Lexicon& lexicon, const std::string& a, const std::string& b);
