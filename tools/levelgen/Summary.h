#pragma once
// The quality summary the tool prints after writing the levels.
#include <string>
#include <vector>

#include "Lexicon.h"
#include "TtsLevels.h"
#include "WheelLevels.h"

std::string QualitySummary(const Lexicon& lexicon, const std::vector<WheelLevel>& wheel,
                           const std::vector<int>& dailyLevels, const std::vector<TtsLevel>& tts);
