/*
 * Compares the digest, key derivation, cipher and text encoding helpers with fixed expected
 * results, mostly written as hex. FromHex, ToHex and Array carry those between text and bytes.
 * Where a helper has an inverse, the test also goes back and expects the input again. Calls that
 * can fail return a result whose ok() is asserted before its value is read, and malformed input is
 * expected to show there.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Utf16.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Takes two digits at a time and drops an odd last one. Writing the bound as i + 1 keeps an empty
// text from wrapping the unsigned size.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) {
        // High half first: 0xfb gives 15 and 11, so "fb". The digits are lower case because the
        // expected texts are.
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

// The hex may have at most 2 * N digits, as the copy is not bounded by N; a shorter text leaves
// zeros at the end.
template <size_t N>
std::array<uint8_t, N> Array(const std::string& hex) {
    Bytes bytes = FromHex(hex);
    std::array<uint8_t, N> out{};
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

}  // namespace

TEST(Md5, KnownDigestsWithOneReusedContext) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"B_A", "f5414578a5a79ec7bae0d8e3bf975092"},
    };
    // One object for all the cases: anything left over from one digest would spoil the next.
    engine::Md5 md5;
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(md5.HexDigest(text), digest) << text;
}

TEST(Pbkdf2, HmacSha1TestVectors) {
    struct Case {
        int iterations;
        const char* hex;
    };
    // One iteration involves no chaining, two is the shortest chain, and 4096 is a long one. The
    // 20 bytes asked for are exactly one SHA-1 output.
    const Case cases[] = {
        {1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {4096, "4b007901b765489abead49d926f721d065a429c1"},
    };
    const std::string salt = "salt";
    for (const auto& c : cases) {
        auto derived = engine::Pbkdf2HmacSha1("password", Bytes(salt.begin(), salt.end()), c.iterations, 20);
        ASSERT_TRUE(derived.ok());
        EXPECT_EQ(ToHex(derived.value()), c.hex) << c.iterations;
    }
}

TEST(Aes256Cbc, MatchesTheStandardVectorAndPadsAWholeBlock) {
    engine::Aes256Cbc aes(Array<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
                          Array<16>("000102030405060708090a0b0c0d0e0f"));
    Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    auto sealed = aes.Encrypt(plain);
    ASSERT_TRUE(sealed.ok());
    ASSERT_EQ(sealed.value().size(), 32u);  // a full block of padding after a whole block
    // Just the first block is compared with the vector; the second holds the padding, which the
    // way back checks.
    EXPECT_EQ(ToHex(Bytes(sealed.value().begin(), sealed.value().begin() + 16)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    auto opened = aes.Decrypt(sealed.value());
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.value(), plain);
}

TEST(Aes256Cbc, RejectsBadLengthsAndPadding) {
    engine::Aes256Cbc aes(Array<32>(std::string(64, '1')), Array<16>(std::string(32, '2')));
    auto sealed = aes.Encrypt(Bytes{'1', 0, '2', 0});
    ASSERT_TRUE(sealed.ok());
    // Padding is added even to a whole block, so no sealed text is empty.
    EXPECT_FALSE(aes.Decrypt({}).ok());
    // One byte short of a block.
    EXPECT_FALSE(aes.Decrypt(Bytes(sealed.value().begin(), sealed.value().begin() + 15)).ok());
    Bytes broken = sealed.value();
    broken.back() ^= 0x55;  // the padding block decrypts to garbage
    EXPECT_FALSE(aes.Decrypt(broken).ok());
    // The sealed text carries nothing but data and padding, so a wrong key shows in the padding.
    // Key, vector and text are fixed, which makes the outcome the same on every run.
    engine::Aes256Cbc other(Array<32>(std::string(64, '3')), Array<16>(std::string(32, '2')));
    EXPECT_FALSE(other.Decrypt(sealed.value()).ok());
}

TEST(Base64, Rfc4648Vectors) {
    // Lengths 0 to 6 meet each remainder of 3 twice: one byte over ends in "==", two end in "=",
    // none needs no padding.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        std::string p = plain;
        EXPECT_EQ(engine::Base64::Encode(Bytes(p.begin(), p.end())), text);
        auto decoded = engine::Base64::Decode(text);
        ASSERT_TRUE(decoded.ok()) << text;
        EXPECT_EQ(std::string(decoded.value().begin(), decoded.value().end()), p);
    }
    EXPECT_EQ(engine::Base64::Encode({3, 2, 0, 3}), "AwIAAw==");
    // The bits regroup as 62, 63 and 60, so this reaches the last two symbols of the alphabet,
    // which the words above do not.
    EXPECT_EQ(engine::Base64::Encode({0xfb, 0xff}), "+/8=");
}

TEST(Base64, RejectsTextThatIsNotStrictBase64) {
    // Several of these are four characters long, so checking the length is not enough: padding in
    // front, padding before data, and the "-" of the URL alphabet must be noticed too.
    for (const char* text :
         {"Zg=", "Zg=a", "Z===", "====", "Zm9v\n", "Zm 9", "Zm9-", "=Zm9", "Zg==Zm9v", "*"})
        EXPECT_FALSE(engine::Base64::Decode(text).ok()) << text;
}

TEST(Utf16, LittleEndianCodeUnitsWithoutByteOrderMark) {
    struct Case {
        std::string utf8;
        Bytes bytes;
    };
    // The emoji is U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits 0x3D give D83D
    // and lower ten 0x200 give DE00, each stored low byte first.
    const Case cases[] = {
        {"125", {'1', 0, '2', 0, '5', 0}},
        {"-7", {'-', 0, '7', 0}},
        {"", {}},
        {"\xc3\xa9", {0xe9, 0x00}},                      // é
        {"\xe2\x82\xac", {0xac, 0x20}},                  // €
        {"\xf0\x9f\x98\x80", {0x3d, 0xd8, 0x00, 0xde}},  // emoji: a surrogate pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Utf16::EncodeLe(c.utf8), c.bytes) << c.utf8;
        auto back = engine::Utf16::DecodeLe(c.bytes);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.value(), c.utf8);
    }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    // Half a code unit is an error, unlike a bad unit, which is replaced.
    EXPECT_FALSE(engine::Utf16::DecodeLe({'a', 0, 'b'}).ok());
    auto lone = engine::Utf16::DecodeLe({0x3d, 0xd8, 'a', 0});  // high surrogate without its pair
    ASSERT_TRUE(lone.ok());
    EXPECT_EQ(lone.value(),
              "\xef\xbf\xbd"
              "a");
    // The cut-off sequence e2 82 gives two replacements, one per byte. The literal is split
    // because "b" would be read as a further digit of \xff.
    EXPECT_EQ(engine::Utf16::FromUtf8("a\xff"
                                      "b\xe2\x82"),
              (std::u16string{u'a', 0xFFFD, u'b', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(engine::Utf16::FromUtf8("\xed\xa0\x80").size(), 3u);  // an encoded surrogate is not a character
}
