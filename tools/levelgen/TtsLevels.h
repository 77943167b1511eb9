#pragma once
// Builds the 300 TTS levels: small true crosswords of common words, each with a clue of one to three
// common synonyms from the thesaurus (or an antonym clue), on a board that stays readable on a phone.
#include <optional>
#include <string>
#include <vector>

#include "Clues.h"
#include "Lexicon.h"

struct TtsQuestion {
    std::string answer;
    std::string clue;
    std::vector<std::string> clueWords;  // the synonyms or antonym the clue names
    bool writtenClue = false;            // a definition or fill-in
    int x = 0;                           // column of the first letter
    int y = 0;  // row of the first letter; rows count upward, vertical answers run downward
    bool horizontal = true;
};

struct TtsLevel {
    std::vector<TtsQuestion> questions;  // across answers top to bottom, then down answers left to right
    std::string extraLetters;
    int maxlength = 0;
    int columns = 0;
    int rows = 0;
};

constexpr int kTtsMaxColumns = 14;  // 7 x 14 keeps a scale of 0.75
constexpr int kTtsMaxRows = 7;

int TargetQuestions(int level);
// The board fitting of the TTS screen (available 932 x 450, never enlarged).
double BoardScale(int columns, int rows);

struct PoolWord {
    std::string word;
    std::vector<Clue> clues;  // best first; a recurring answer takes them in turn
};
// The words TTS answers are drawn from, each with its clues, in word order. No clue serves two
// answers of one length, and "Lawan kata X" serves one answer only.
std::vector<PoolWord> TtsAnswerPool(const Lexicon& lexicon);

// Empty when some level cannot be filled (the reason goes to `error`).
std::vector<TtsLevel> BuildTtsLevels(const Lexicon& lexicon, std::string& error);
