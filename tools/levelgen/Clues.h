#pragma once
// TTS clues: written definitions and fill-ins from clues.txt, synonyms from the thesaurus that list
// the answer back in a sense of the same meaning (common words first), or an antonym clue
// ("Lawan kata ...") where the answer is that word's main opposite.
#include <string>
#include <vector>

#include "Lexicon.h"

struct Clue {
    std::string text;
    std::vector<std::string> words;     // the synonyms or the antonym a clue names
    std::vector<std::string> mentions;  // every word of a written clue
    bool written = false;               // a definition or fill-in reviewed by hand
};

// The clues of `answer`, best first; empty when neither the review nor the thesaurus offers a good one.
std::vector<Clue> MakeClues(const Lexicon& lexicon, const std::string& answer);
// Whether `a` and `b` are the same word in the clue rules' sense: one holds the other or both are
// built on the same root.
bool SharesWord(const Lexicon& lexicon, const std::string& a, const std::string& b);
// Whether a word written in a clue names `answer`: it holds the answer, or it is held by it and is not
// a short word like "dan".
bool MentionNames(const std::string& mention, const std::string& answer);
// Whether `clue` would give `answer` away if both were in one level.
bool ClueNames(const Lexicon& lexicon, const Clue& clue, const std::string& answer);
