#pragma once
// Letters of TTS text. Answers, clues and trays are UTF-8; a letter is one UTF-16 unit's worth of
// text, as the stored progress counts them, so a letter of two bytes is still one box.
#include <string>
#include <vector>

namespace ClassicLetters {

// The letters of `text`, each as its UTF-8 bytes.
std::vector<std::string> Split(const std::string& text);
std::string Join(const std::vector<std::string>& letters);
// Number of letters (UTF-16 units).
int Count(const std::string& text);
// The first `count` letters.
std::string Prefix(const std::string& text, int count);
// Upper case of the ASCII letters; other letters stay.
std::string Upper(std::string text);

}  // namespace ClassicLetters
