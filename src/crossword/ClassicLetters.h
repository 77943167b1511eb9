#pragma once
// Letters of TTS text. Answers, clues and trays are UTF-8; a letter is one UTF-16 unit's worth of
// text, as the stored progress counts them, so a letter of two bytes is still one box. Splitting and
// counting them is the word wheel's (Letters).
#include <string>
#include <vector>

namespace ClassicLetters {

std::string Join(const std::vector<std::string>& letters);
// The first `count` letters.
std::string Prefix(const std::string& text, int count);
// Upper case of the ASCII letters; other letters stay.
std::string Upper(std::string text);

}  // namespace ClassicLetters
