/*
 * Hashes bytes with MD5 through libcrypto and spells the digest in hex. One context is allocated
 * at construction and initialised again by each HexDigest call, so results do not depend on
 * earlier calls, but calls on one object must not overlap.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include "platform/Log.h"

namespace engine {

struct Md5::Context {
    // May be null if allocation fails; HexDigest checks for that before use.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5::Md5() : _context(std::make_unique<Context>()) {}

// Defined here because unique_ptr needs the complete Context to delete it.
Md5::~Md5() = default;

std::string Md5::HexDigest(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* ctx = _context->ctx;
    if (ctx == nullptr || EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx, digest, &length) != 1) {
        Log::Error("MD5 failed in libcrypto");
        return {};
    }
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace engine
