#pragma once
// Letters of a word. Words are UTF-8 in memory; a letter is one UTF-16 code unit, the unit in which
// stored string arrays count, so a board's boxes, its saved progress and its layout agree for any
// language. For a-z a letter is a byte, which keeps every layout of the a-z levels as it was.
#include <string>
#include <string_view>
#include <vector>

namespace Letters {

std::u16string Of(std::string_view word);
int Count(std::string_view word);
// Each letter as its own UTF-8 text (a lone half of a surrogate pair reads as U+FFFD).
std::vector<std::string> Split(std::string_view word);

}  // namespace Letters
