/*
 * Encrypts and decrypts whole buffers through libcrypto's EVP interface. Both directions share Run
 * and differ there by one flag, with Decrypt checking the length first. Each call makes its own
 * context, so no chaining state carries over from one call to the next.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kBlock = 16;

// Lets unique_ptr free the context on each return path, failures included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

Result<Bytes> Run(bool encrypt, const Aes256Cbc::Key& key, const Aes256Cbc::Iv& iv, const Bytes& in) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return Result<Bytes>::Fail("AES-256-CBC set-up failed in libcrypto");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of plain text become 32.
    Bytes out(in.size() + kBlock);
    int written = 0;
    int last = 0;
    // The final call writes behind what the update produced. It emits the padded last block, or
    // checks and strips the padding when decrypting.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), int(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        return Result<Bytes>::Fail(encrypt ? "AES-256-CBC encryption failed"
                                           : "AES-256-CBC decryption failed: wrong key or bad padding");
    }
    out.resize(size_t(written + last));
    return Result<Bytes>::Ok(std::move(out));
}

}  // namespace

Result<Bytes> Aes256Cbc::Encrypt(const Bytes& plain) const {
    return Run(true, _key, _iv, plain);
}

Result<Bytes> Aes256Cbc::Decrypt(const Bytes& cipher) const {
    // Even empty plain text encrypts to one full block of padding, so an empty cipher text cannot
    // be valid.
    if (cipher.empty() || cipher.size() % kBlock != 0)
        return Result<Bytes>::Fail("cipher text length " + std::to_string(cipher.size()) +
                                   " is not a whole number of AES blocks");
    return Run(false, _key, _iv, cipher);
}

}  // namespace engine
