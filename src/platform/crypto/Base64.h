#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace engine::Base64 {

std::string Encode(const std::vector<uint8_t>& bytes);

// Strict: length a multiple of 4, only alphabet characters, padding only at the end. Fails otherwise.
Result<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace engine::Base64
