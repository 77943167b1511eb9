/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters. Both
 * directions gather a group into a 24-bit number, then cut it into 6-bit or 8-bit pieces from the
 * top down. Decode returns a failure rather than partial output.
 */
#include "platform/crypto/Base64.h"

namespace engine::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet. It gives -1 for anything else, '=' included, which is how Decode
// rejects padding in the wrong place.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::string Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // For example "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte left over gives two characters and "==", two give three characters and "=". The
    // missing low bits are zero: "M" becomes "TQ==".
    if (rest > 0) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (rest == 2)
            n |= uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

Result<std::vector<uint8_t>> Decode(std::string_view text) {
    using R = Result<std::vector<uint8_t>>;
    if (text.size() % 4 != 0)
        return R::Fail("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t padding = 0;
    // At most two '=' count as padding. A third, as in "A===", is looked up as an ordinary
    // character and fails.
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            int sextet = 0;
            // Padding still shifts in six zero bits, so that the bytes sit at the same places as
            // in a full group.
            if (last && j >= 4 - padding) {
                sextet = 0;  // padding
            } else {
                sextet = SextetOf(c);
                if (sextet < 0)
                    return R::Fail("Base64 text has an invalid character at " + std::to_string(i + j));
            }
            n = (n << 6) | uint32_t(sextet);
        }
        out.push_back(uint8_t(n >> 16));
        // Each padding character drops one byte of the last group: "TWE=" yields two bytes, "TQ=="
        // one.
        if (!last || padding < 2)
            out.push_back(uint8_t(n >> 8));
        if (!last || padding < 1)
            out.push_back(uint8_t(n));
    }
    return R::Ok(std::move(out));
}

}  // namespace engine::Base64
