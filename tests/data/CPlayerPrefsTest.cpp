/*
 * Checks CPlayerPrefs against the engine store it writes to: values go in on one side and are
 * looked at on the other, so the stored form is tested as well as the round trip. Plain values
 * pass straight through, while useRijndael(true) makes the same calls encipher them; the Rij pair
 * needs no such switch. The switch and the configured salts are shared state, so a test that turns
 * the cipher on turns it off again, and one that drops the settings puts them back. Failed reads
 * give the caller's default and leave the stored value alone.
 */
#include "data/CPlayerPrefs.h"

#include <cmath>

#include "StoreFixture.h"
#include "platform/Log.h"

using CPlayerPrefsTest = StoreFixture;

// The coin ciphertexts below were computed independently with the openssl command line:
//   P=$(printf 'coins509692322' | openssl md5 -r | cut -d' ' -f1)
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:$P -kdfopt hexsalt:b494655284850db5c17d6c281c
//       -kdfopt iter:1000 PBKDF2     (the first 32 bytes are the key, the next 16 the IV)
//   printf '1\0002\0005\000' | openssl enc -aes-256-cbc -K $KEY -iv $IV | base64
TEST_F(CPlayerPrefsTest, CoinCipherMatchesAnIndependentComputation) {
    // The password depends on the key's name, so the same number under another key gets another
    // ciphertext.
    EXPECT_EQ(CPlayerPrefs::getEncryptionPassword("coins"), "93902afffa50f1e23189bb8f591e3511");
    const std::pair<int, const char*> cases[] = {
        {125, "wy3MI80JdX8HfgkJzIwJmA=="}, {0, "IF1SE3c0vSee88GN0k8XwQ=="}, {-7, "L0LW0KsHfXUqdw++bgkIfQ=="}};
    for (const auto& [value, stored] : cases) {
        CPlayerPrefs::useRijndael(true);
        ASSERT_TRUE(CPlayerPrefs::SetInt("coins", value));
        EXPECT_EQ(CPlayerPrefs::GetInt("coins", 10), value);
        CPlayerPrefs::useRijndael(false);
        EXPECT_EQ(Store().GetString("coins"), stored) << value;
    }
    EXPECT_EQ(CPlayerPrefs::encrypt("coins", "").value(), "JIIs8OGy51tQaXiFgx1vmg==");
}

TEST_F(CPlayerPrefsTest, RijPairStoresOnlyUnderTheMd5OfTheKey) {
    EXPECT_EQ(CPlayerPrefs::GetStringRij("B_A", "x"), "x");
    ASSERT_TRUE(CPlayerPrefs::SetStringRij("B_A", "true"));
    EXPECT_FALSE(Store().HasKey("B_A"));
    ASSERT_TRUE(Store().HasKey("f5414578a5a79ec7bae0d8e3bf975092"));
    EXPECT_EQ(Store().GetString("f5414578a5a79ec7bae0d8e3bf975092"), "+5jTaM5MNbGZ+5E7uN17ug==");  // openssl
    EXPECT_EQ(CPlayerPrefs::GetStringRij("B_A", "x"), "true");
    EXPECT_EQ(CPlayerPrefs::hashedKeyForce("B_A"), CPlayerPrefs::hashSum("B_A"));
}

// Key and IV both come from the key's name and the salts, with nothing random, so equal values
// must give equal text.
TEST_F(CPlayerPrefsTest, SameValueTwiceGivesTheSameStoredText) {
    CPlayerPrefs::useRijndael(true);
    CPlayerPrefs::SetInt("coins", 42);
    std::string first = Store().GetString("coins");
    CPlayerPrefs::SetInt("coins", 42);
    CPlayerPrefs::useRijndael(false);
    EXPECT_EQ(Store().GetString("coins"), first);
}

TEST_F(CPlayerPrefsTest, PlainFormsAreTheEngineValuesUnchanged) {
    CPlayerPrefs::SetInt("extra_progress", 3);
    CPlayerPrefs::SetString("name", "Budi|Sari");
    CPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(Store().Get("extra_progress"), engine::PrefValue(3));
    EXPECT_EQ(Store().Get("name"), engine::PrefValue(std::string("Budi|Sari")));
    EXPECT_EQ(Store().Get("flag"), engine::PrefValue(1));
    EXPECT_EQ(CPlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(CPlayerPrefs::GetInt("missing", -1), -1);
    EXPECT_EQ(CPlayerPrefs::GetString("missing", "d"), "d");
}

TEST_F(CPlayerPrefsTest, OnlyOneReadsAsTrue) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        Store().SetInt("b", stored);
        // The default is the opposite of the expected answer, so falling back to it fails.
        EXPECT_EQ(CPlayerPrefs::GetBool("b", !expected), expected) << stored;
    }
    EXPECT_TRUE(CPlayerPrefs::GetBool("absent", true));
    EXPECT_FALSE(CPlayerPrefs::GetBool("absent", false));
}

TEST_F(CPlayerPrefsTest, DoublesUseTheShortestRoundTripText) {
    struct Case {
        double value;
        const char* text;
    };
    // The exponent form starts at 1E+15 and below 0.0001, with at least two exponent digits: 1e14
    // is written out in full, 0.00001 becomes 1E-05.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1712345678.125, "1712345678.125"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
        {1.0 / 3.0, "0.3333333333333333"},
        {HUGE_VAL, "Infinity"},
        {-HUGE_VAL, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPlayerPrefs::DoubleToString(c.value), c.text);
        CPlayerPrefs::SetDouble("d", c.value);
        EXPECT_EQ(Store().GetString("d"), c.text);
        double back = CPlayerPrefs::GetDouble("d", 99.0);
        EXPECT_EQ(back, c.value) << c.text;
        // -0.0 == 0.0, so the comparison above cannot see a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
    }
    CPlayerPrefs::SetDouble("d", std::nan(""));
    EXPECT_EQ(Store().GetString("d"), "NaN");
    EXPECT_TRUE(std::isnan(CPlayerPrefs::GetDouble("d", 1.0)));
}

TEST_F(CPlayerPrefsTest, GetDoubleOfEmptyTextIsZeroAndOfAbsentKeyTheDefault) {
    Store().SetString("d", "");
    EXPECT_EQ(CPlayerPrefs::GetDouble("d", 5.5), 0.0);
    EXPECT_EQ(CPlayerPrefs::GetDouble("absent", 5.5), 5.5);
    EXPECT_EQ(CPlayerPrefs::GetDouble("absent", 0.1), 0.1);
    EXPECT_EQ(CPlayerPrefs::GetDouble("absent"), 0.0);
}

TEST_F(CPlayerPrefsTest, UndecodableValuesAreErrorsAndStayUntouched) {
    struct Case {
        const char* why;
        engine::PrefValue stored;
    };
    // The rows fail at successive steps of reading: Base64, block length, padding, character
    // width, number; the last is not text at all. Four Base64 letters make 3 bytes, short of a
    // 16-byte block.
    const Case cases[] = {
        {"not Base64", std::string("12*5")},
        {"not whole blocks", std::string("AAAA")},
        {"bad padding", std::string("wy3MI80JdX8HfgkJzIwJnA==")},
        {"deciphers to an odd byte count", std::string("ej/Uu8iIA4LVIRqJ0jg76A==")},
        {"deciphers to text that is no number", std::string("JIIs8OGy51tQaXiFgx1vmg==")},
        {"a plain engine int", 125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Store().Set("coins", c.stored);
        CPlayerPrefs::useRijndael(true);
        auto result = CPlayerPrefs::TryGetInt("coins", 10);
        EXPECT_FALSE(result.ok());
        // Starts after TryGetInt(), so the message found is from GetInt(), which turns the error
        // into the default.
        engine::LogCapture log;
        EXPECT_EQ(CPlayerPrefs::GetInt("coins", 10), 10);
        CPlayerPrefs::useRijndael(false);
        EXPECT_TRUE(log.Contains("Cannot read preference \"coins\""));
        EXPECT_EQ(Store().Get("coins"), c.stored);
    }
    Store().SetString("d", "1,5");
    EXPECT_FALSE(CPlayerPrefs::TryGetDouble("d").ok());
    EXPECT_EQ(CPlayerPrefs::GetDouble("d", 2.0), 2.0);
    EXPECT_EQ(Store().GetString("d"), "1,5");
    // strtod would accept "inf", " 1", "0x10" and "+1", so it could not replace ParseDouble()
    // without further checks.
    for (const char* text : {"inf", "nan", " 1", "1 ", "0x10", "+1"})
        EXPECT_FALSE(CPlayerPrefs::ParseDouble(text).ok()) << text;
}

TEST_F(CPlayerPrefsTest, CipherUseBeforeConfigurationIsALoggedError) {
    CPlayerPrefs::ResetCipher();
    struct Reconfigure {
        // Puts the test settings back however the test ends, since the tests that follow share
        // them.
        ~Reconfigure() { ConfigureTestCipher(); }
    } reconfigure;
    // This text reads as 125 under the test settings, so the failure below comes from their
    // absence.
    Store().SetString("coins", "wy3MI80JdX8HfgkJzIwJmA==");
    engine::LogCapture log;
    CPlayerPrefs::useRijndael(true);
    EXPECT_EQ(CPlayerPrefs::GetInt("coins", 10), 10);
    EXPECT_FALSE(CPlayerPrefs::SetInt("coins", 3));
    CPlayerPrefs::useRijndael(false);
    EXPECT_FALSE(CPlayerPrefs::SetStringRij("B_A", "true"));
    EXPECT_TRUE(log.Contains("not configured"));
    EXPECT_EQ(Store().GetString("coins"), "wy3MI80JdX8HfgkJzIwJmA==");
    EXPECT_FALSE(Store().HasKey(CPlayerPrefs::hashSum("B_A")));
    // Other settings derive other keys: the old text does not read under them.
    CPlayerPrefs::Configure(kTestSalt + 1, CPlayerPrefs::ParsePbkdf2Salt(kTestPbkdf2SaltHex).value());
    CPlayerPrefs::useRijndael(true);
    // An error and a wrong number both pass; 125 would mean that keys derived under the old salt
    // were still in use.
    EXPECT_NE(CPlayerPrefs::TryGetInt("coins").value_or(-1), 125);
    CPlayerPrefs::useRijndael(false);
    ConfigureTestCipher();
    CPlayerPrefs::useRijndael(true);
    EXPECT_EQ(CPlayerPrefs::TryGetInt("coins").value_or(-1), 125);
    CPlayerPrefs::useRijndael(false);
}

TEST(CPlayerPrefsSettings, ParsesTheSaltHex) {
    auto salt = CPlayerPrefs::ParsePbkdf2Salt("b494655284850db5c17d6c281c");
    ASSERT_TRUE(salt.ok());
    EXPECT_EQ(salt.value()[0], 0xb4);
    // 26 hex digits make 13 bytes, so index 12 is the last.
    EXPECT_EQ(salt.value()[12], 0x1c);
    // In turn: empty, one digit short, one byte too long, and a character that is no hex digit at
    // the start and at the end.
    for (const char* bad : {"", "b494655284850db5c17d6c281", "b494655284850db5c17d6c281c00",
                            "g494655284850db5c17d6c281c", "b494655284850db5c17d6c281-"})
        EXPECT_FALSE(CPlayerPrefs::ParsePbkdf2Salt(bad).ok()) << bad;
}
