/*
 * Declares a stateless key derivation that reports failure through its Result.
 */
#pragma once
// PBKDF2 (RFC 2898) with HMAC-SHA1.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace engine {

// On success the result holds exactly `length` bytes.
Result<std::vector<uint8_t>> Pbkdf2HmacSha1(std::string_view password, const std::vector<uint8_t>& salt,
                                            int iterations, size_t length);

}  // namespace engine
