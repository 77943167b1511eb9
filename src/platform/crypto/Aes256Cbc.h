#pragma once
// AES-256 in CBC mode with PKCS#7 padding, for one fixed key and IV.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Result.h"

namespace engine {

class Aes256Cbc {
  public:
    using Key = std::array<uint8_t, 32>;
    using Iv = std::array<uint8_t, 16>;

    Aes256Cbc(const Key& key, const Iv& iv) : _key(key), _iv(iv) {}

    Result<std::vector<uint8_t>> Encrypt(const std::vector<uint8_t>& plain) const;
    // Fails on a length that is not a whole number of blocks and on bad padding.
    Result<std::vector<uint8_t>> Decrypt(const std::vector<uint8_t>& cipher) const;

  private:
    Key _key;
    Iv _iv;
};

}  // namespace engine
