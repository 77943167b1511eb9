#pragma once
// Writes the level assets and the committed word set in their stored JSON and text forms.
#include <string>
#include <vector>

#include "Lexicon.h"
#include "TtsLevels.h"
#include "WheelLevels.h"

std::string WheelLevelJson(const WheelLevel& level);
std::string TtsLevelJson(const TtsLevel& level);
// "word<TAB>rank" per line, sorted; rank 0 for a word the frequency list lacks.
std::string WordSetText(const Lexicon& lexicon, const std::vector<TtsLevel>& ttsLevels);

// Writes `text` to `path` (parent folders made). False on failure.
bool WriteFile(const std::string& path, const std::string& text);
