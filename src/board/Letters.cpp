/*
 * Turns UTF-8 words into UTF-16 units, so counting and splitting agree.
 */
#include "board/Letters.h"

#include "platform/crypto/Utf16.h"

namespace Letters {

std::u16string Of(std::string_view word) {
    return engine::Utf16::FromUtf8(word);
}

int Count(std::string_view word) {
    return static_cast<int>(Of(word).size());
}

// "né" is three bytes but yields two letters, the second two bytes long.
std::vector<std::string> Split(std::string_view word) {
    std::u16string units = Of(word);
    std::vector<std::string> letters;
    letters.reserve(units.size());
    for (char16_t unit : units)
        letters.push_back(engine::Utf16::ToUtf8(std::u16string_view(&unit, 1)));
    return letters;
}

}  // namespace Letters
