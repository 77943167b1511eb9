#pragma once
// SHA-256 digests as lowercase hex (libcrypto): the checksum of an exported save.
#include <string>
#include <string_view>

namespace engine {

// 64 lowercase hex digits; empty only if libcrypto fails (logged).
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
