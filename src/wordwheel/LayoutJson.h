#pragma once
// Text form of a layout for tools: a JSON array of {"word", "x", "y", "horizontal"} in placement order.
#include <string>
#include <vector>

#include "board/CrossedWord.h"

std::string LayoutToJson(const std::vector<CrossedWord>& layout);
