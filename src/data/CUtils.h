#pragma once
// The game's static helpers. A namespace rather than a class so that higher folders (the shell's
// scene loading, rating, ads) can add theirs under the same name without this folder knowing them.
#include <string>
#include <vector>

namespace CUtils {

// Splits `values` at `split`, skipping empty pieces; pieces are kept as they are (not trimmed).
std::vector<std::string> BuildListFromString(const std::string& values, char split);

// Integer form. A piece that is not a whole decimal 32-bit number is skipped and logged, so a
// damaged stored list reads as shorter (and is then replaced by its owner) instead of failing.
std::vector<int> BuildIntListFromString(const std::string& values, char split);

std::string BuildStringFromCollection(const std::vector<std::string>& values, char split);

// Stored counts and amounts are outside input (a damaged store may hold INT_MAX): adding to them
// stops at the ends of int instead of overflowing.
int SaturatingAdd(int a, int b);
inline int OneMore(int count) {
    return SaturatingAdd(count, 1);
}
std::string BuildStringFromCollection(const std::vector<int>& values, char split);

}  // namespace CUtils
