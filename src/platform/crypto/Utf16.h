#pragma once
// UTF-8 <-> UTF-16 conversions. Game text is UTF-8 in memory; lengths and offsets of stored string
// arrays and the cipher's plaintext are in UTF-16 code units.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace engine::Utf16 {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

// Code units as little-endian bytes, no byte-order mark.
std::vector<uint8_t> EncodeLe(std::string_view utf8);
// Fails on an odd number of bytes.
Result<std::string> DecodeLe(const std::vector<uint8_t>& bytes);

}  // namespace engine::Utf16
