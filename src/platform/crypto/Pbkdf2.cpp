/*
 * Derives key bytes from a password and salt with a single libcrypto call and turns its status
 * into a Result.
 */
#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

namespace engine {

Result<std::vector<uint8_t>> Pbkdf2HmacSha1(std::string_view password, const std::vector<uint8_t>& salt,
                                            int iterations, size_t length) {
    // Sized beforehand, since libcrypto fills exactly `length` bytes of the caller's buffer.
    std::vector<uint8_t> out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()), iterations,
                          EVP_sha1(), int(length), out.data()) != 1) {
        return Result<std::vector<uint8_t>>::Fail("PBKDF2-HMAC-SHA1 failed in libcrypto");
    }
    return Result<std::vector<uint8_t>>::Ok(std::move(out));
}

}  // namespace engine
