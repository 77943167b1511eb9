/*
 * Joins, cuts and upper-cases tray text; cutting goes through UTF-16 so that a two-byte letter is
 * not split.
 */
#include "crossword/ClassicLetters.h"

#include <algorithm>
#include <cctype>

#include "platform/crypto/Utf16.h"

namespace ClassicLetters {

std::string Join(const std::vector<std::string>& letters) {
    std::string out;
    for (const std::string& letter : letters)
        out += letter;
    return out;
}

std::string Prefix(const std::string& text, int count) {
    std::u16string units = engine::Utf16::FromUtf8(text);
    // A count beyond the end keeps the whole text; a negative one gives an empty string.
    if (count < static_cast<int>(units.size()))
        units.resize(static_cast<std::size_t>(std::max(count, 0)));
    return engine::Utf16::ToUtf8(units);
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace ClassicLetters
