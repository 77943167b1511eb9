/*
 * Stores typed preferences in a key-value store, either plainly or as encrypted text, depending on
 * _useRijndael. An encrypted write turns the text into UTF-16, encrypts it with AES under a key
 * derived from the entry's name and stores it as Base64; a read takes the same steps backwards.
 * Configure has to run before the first encrypted access, or that access fails. The TryGet methods
 * report a failure to the caller, while the Get methods log it and return the default. Doubles
 * bypass the cipher, and saves asked for inside a SaveTogether group are merged into one at its
 * end.
 */
#include "data/CPlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Log.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Utf16.h"

using engine::Result;

namespace {

constexpr int kPbkdf2Iterations = 1000;

struct CipherSettings {
    bool configured = false;
    std::vector<uint8_t> pbkdf2Salt;
    // Derived key and IV per password: the 1000-iteration derivation runs once per key per launch.
    std::map<std::string, engine::Aes256Cbc> ciphers;
};

CipherSettings& Cipher() {
    static CipherSettings settings;
    return settings;
}

engine::Md5& Hasher() {
    static engine::Md5 md5;
    return md5;
}

Result<const engine::Aes256Cbc*> CipherFor(const std::string& password) {
    CipherSettings& settings = Cipher();
    if (!settings.configured)
        return Result<const engine::Aes256Cbc*>::Fail("the preference cipher is not configured");
    auto it = settings.ciphers.find(password);
    if (it == settings.ciphers.end()) {
        // The 48 bytes are split into a 32-byte key and a 16-byte IV. As the IV is derived too, it
        // is not stored with the entry.
        auto derived = engine::Pbkdf2HmacSha1(password, settings.pbkdf2Salt, kPbkdf2Iterations, 48);
        if (!derived)
            return Result<const engine::Aes256Cbc*>::Fail(derived.error());
        engine::Aes256Cbc::Key key;
        engine::Aes256Cbc::Iv iv;
        std::copy(derived.value().begin(), derived.value().begin() + 32, key.begin());
        std::copy(derived.value().begin() + 32, derived.value().end(), iv.begin());
        it = settings.ciphers.emplace(password, engine::Aes256Cbc(key, iv)).first;
    }
    // Points into the map, whose elements stay put when others are added. It is valid until
    // Configure or ResetCipher empties the map, so don't keep it across those calls.
    return Result<const engine::Aes256Cbc*>::Ok(&it->second);
}

Result<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops early and fails, as does "2147483648", which is
    // too large for an int.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return Result<int>::Fail("\"" + text + "\" is not a 32-bit decimal number");
    return Result<int>::Ok(value);
}

// Logs a failed read and falls back to the default; the entry stays as it is.
template <class T>
T OrDefault(const Result<T>& result, const std::string& key, const T& defaultValue) {
    if (result)
        return result.value();
    engine::Log::Error("Cannot read preference \"" + key + "\": " + result.error());
    return defaultValue;
}

}  // namespace

void CPlayerPrefs::Configure(int saltValue, const Pbkdf2Salt& pbkdf2Salt) {
    CipherSettings& settings = Cipher();
    settings.configured = true;
    settings.pbkdf2Salt.assign(pbkdf2Salt.begin(), pbkdf2Salt.end());
    // The cached ciphers were derived with the former salt and would go on being used for the same
    // passwords.
    settings.ciphers.clear();
    salt = saltValue;
}

void CPlayerPrefs::ResetCipher() {
    Cipher() = CipherSettings();
    salt = 0;
}

bool CPlayerPrefs::IsConfigured() {
    return Cipher().configured;
}

Result<CPlayerPrefs::Pbkdf2Salt> CPlayerPrefs::ParsePbkdf2Salt(const std::string& hex) {
    Pbkdf2Salt bytes{};
    if (hex.size() != bytes.size() * 2)
        return Result<Pbkdf2Salt>::Fail("expected 26 hex digits, got " + std::to_string(hex.size()) +
                                        " characters");
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Reads two digits per byte, so "0a" becomes 10. Comparing the end pointer catches a pair
        // such as "1g", where parsing stops after the first digit without an error.
        auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
        if (ec != std::errc() || end != hex.data() + 2 * i + 2)
            return Result<Pbkdf2Salt>::Fail("\"" + hex + "\" is not 26 hex digits");
    }
    return Result<Pbkdf2Salt>::Ok(bytes);
}

// --- the cipher -------------------------------------------------------------------------------------

std::string CPlayerPrefs::hashSum(const std::string& text) {
    return Hasher().HexDigest(text);
}

const std::string& CPlayerPrefs::hashedKeyForce(const std::string& key) {
    // Each name is hashed once and then served from keyHashs. The hash does not involve the salt,
    // so the cache outlives a new Configure.
    auto it = keyHashs.find(key);
    if (it == keyHashs.end())
        it = keyHashs.emplace(key, hashSum(key)).first;
    return it->second;
}

std::string CPlayerPrefs::getEncryptionPassword(const std::string& cKey) {
    // The name is part of the password, so each entry has its own cipher: "coins" with salt 7
    // hashes "coins7". Text copied to another name is therefore decrypted with a different key,
    // and a changed salt makes older entries unreadable.
    return hashSum(cKey + std::to_string(salt));
}

Result<std::string> CPlayerPrefs::encrypt(const std::string& cKey, const std::string& data) {
    auto cipher = CipherFor(getEncryptionPassword(cKey));
    if (!cipher)
        return Result<std::string>::Fail(cipher.error());
    auto sealed = cipher.value()->Encrypt(engine::Utf16::EncodeLe(data));
    if (!sealed)
        return Result<std::string>::Fail(sealed.error());
    return Result<std::string>::Ok(engine::Base64::Encode(sealed.value()));
}

Result<std::string> CPlayerPrefs::decrypt(const std::string& cKey) {
    return decryptText(cKey, Store().GetString(cKey, ""));
}

// Undoes encrypt in reverse order. Each stage passes its error on, so bad Base64 or a failed
// decryption reaches the caller as a failed result and not as an empty string.
Result<std::string> CPlayerPrefs::decryptText(const std::string& cKey, const std::string& stored) {
    auto cipher = CipherFor(getEncryptionPassword(cKey));
    if (!cipher)
        return Result<std::string>::Fail(cipher.error());
    auto bytes = engine::Base64::Decode(stored);
    if (!bytes)
        return Result<std::string>::Fail(bytes.error());
    auto plain = cipher.value()->Decrypt(bytes.value());
    if (!plain)
        return Result<std::string>::Fail(plain.error());
    return engine::Utf16::DecodeLe(plain.value());
}

// --- typed accessors --------------------------------------------------------------------------------

Result<int> CPlayerPrefs::TryGetInt(const std::string& key, int defaultValue) {
    // A missing entry counts as a success with the default, so it logs nothing; only an entry that
    // is there but can't be read is a failure.
    if (!Store().HasKey(key))
        return Result<int>::Ok(defaultValue);
    if (!_useRijndael)
        return Result<int>::Ok(Store().GetInt(key, defaultValue));
    auto text = decrypt(key);
    if (!text)
        return Result<int>::Fail(text.error());
    return ParseInt(text.value());
}

int CPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return OrDefault(TryGetInt(key, defaultValue), key, defaultValue);
}

bool CPlayerPrefs::SetInt(const std::string& key, int val) {
    // The plain mode stores a real integer, the encrypted one its decimal digits as text. An entry
    // has to be read in the mode it was written in.
    if (!_useRijndael) {
        Store().SetInt(key, val);
        return true;
    }
    return SetString(key, std::to_string(val));
}

Result<bool> CPlayerPrefs::TryGetBool(const std::string& key, bool defaultValue) {
    // Checked here because the default is a bool, while the read below works with integers. Only 1
    // counts as true; a stored 2 reads as false.
    if (!HasKey(key))
        return Result<bool>::Ok(defaultValue);
    auto value = TryGetInt(key, 0);
    if (!value)
        return Result<bool>::Fail(value.error());
    return Result<bool>::Ok(value.value() == 1);
}

bool CPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    return OrDefault(TryGetBool(key, defaultValue), key, defaultValue);
}

bool CPlayerPrefs::SetBool(const std::string& key, bool value) {
    return SetInt(key, value ? 1 : 0);
}

Result<std::string> CPlayerPrefs::TryGetString(const std::string& key, const std::string& defaultValue) {
    if (!Store().HasKey(key))
        return Result<std::string>::Ok(defaultValue);
    if (!_useRijndael)
        return Result<std::string>::Ok(Store().GetString(key, defaultValue));
    return decrypt(key);
}

std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return OrDefault(TryGetString(key, defaultValue), key, defaultValue);
}

bool CPlayerPrefs::SetString(const std::string& key, const std::string& val) {
    if (!_useRijndael) {
        Store().SetString(key, val);
        return true;
    }
    auto sealed = encrypt(key, val);
    // When encryption fails, the store is not touched and the former value stays. The false result
    // tells the caller so.
    if (!sealed) {
        engine::Log::Error("Cannot write preference \"" + key + "\": " + sealed.error());
        return false;
    }
    Store().SetString(key, sealed.value());
    return true;
}

Result<double> CPlayerPrefs::TryGetDouble(const std::string& key, double defaultValue) {
    // A missing key yields the default as text, which then goes through the same parser as a
    // stored value. An empty stored string reads as 0, not as the default.
    std::string text = Store().GetString(key, DoubleToString(defaultValue));
    if (text.empty())
        return Result<double>::Ok(0.0);
    return ParseDouble(text);
}

double CPlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    return OrDefault(TryGetDouble(key, defaultValue), key, defaultValue);
}

void CPlayerPrefs::SetDouble(const std::string& key, double value) {
    Store().SetString(key, DoubleToString(value));
}

bool CPlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

void CPlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}

bool CPlayerPrefs::Save() {
    // Inside a group the request is only noted, so true means that it was accepted, not that
    // anything has been written.
    if (_groupDepth > 0) {
        _groupSaveAsked = true;
        return true;
    }
    return Store().Save();
}

bool CPlayerPrefs::SaveNow() {
    if (_groupDepth > 0) {
        _groupSaveAsked = _groupWaitAsked = true;
        return true;
    }
    return Store().SaveNow();
}

CPlayerPrefs::SaveTogether::~SaveTogether() {
    // Only the outermost group saves, and only if someone asked. One SaveNow among several Save
    // calls is enough to make the single final save a SaveNow.
    if (--_groupDepth > 0 || !_groupSaveAsked)
        return;
    const bool wait = _groupWaitAsked;
    // Cleared before saving, so the next group starts without requests left over from this one.
    _groupSaveAsked = _groupWaitAsked = false;
    if (wait)
        Store().SaveNow();
    else
        Store().Save();
}

bool CPlayerPrefs::SetStringRij(const std::string& key, const std::string& val) {
    // These entries are encrypted whatever _useRijndael says, and the hashed name serves both as
    // the store's key and as the input for the password. The plain accessors use the name as
    // given, so they don't find these entries under the same name.
    const std::string& k = hashedKeyForce(key);
    auto sealed = encrypt(k, val);
    if (!sealed) {
        engine::Log::Error("Cannot write preference \"" + key + "\": " + sealed.error());
        return false;
    }
    Store().SetString(k, sealed.value());
    return true;
}

Result<std::string> CPlayerPrefs::TryGetStringRij(const std::string& key, const std::string& defaultValue) {
    const std::string& k = hashedKeyForce(key);
    if (!Store().HasKey(k))
        return Result<std::string>::Ok(defaultValue);
    return decrypt(k);
}

std::string CPlayerPrefs::GetStringRij(const std::string& key, const std::string& defaultValue) {
    return OrDefault(TryGetStringRij(key, defaultValue), key, defaultValue);
}

// --- doubles ----------------------------------------------------------------------------------------

std::string CPlayerPrefs::DoubleToString(double value) {
    // Handled first because the text forms of NaN and infinity have no exponent part, which the
    // code below relies on finding.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string sci(buffer, end);  // shortest round trip, e.g. "-1.2345e+02"
    bool negative = sci[0] == '-';
    size_t e = sci.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (sci[i] != '.')
            digits += sci[i];
    }
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string out = negative ? "-" : "";
    int n = int(digits.size());
    // Exponents from -4 to 14 are written without an exponent. -1.2345e+02 has digits 12345 and
    // exponent 2, so the point goes after three digits: -123.45. 1.5e+03 is padded with two zeros
    // to 1500, and 1.2e-04 gets three zeros after the point: 0.00012.
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
        } else if (n <= exponent + 1) {
            out += digits + std::string(size_t(exponent + 1 - n), '0');
        } else {
            out += digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (n > 1)
        out += "." + digits.substr(1);
    char exp[16];
    // The exponent has a sign and at least two digits, so 1e15 gives "1E+15" and 0.000015 gives
    // "1.5E-05". ParseDouble reads both forms back.
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
}

Result<double> CPlayerPrefs::ParseDouble(const std::string& text) {
    if (text == "NaN")
        return Result<double>::Ok(std::nan(""));
    if (text == "Infinity")
        return Result<double>::Ok(HUGE_VAL);
    if (text == "-Infinity")
        return Result<double>::Ok(-HUGE_VAL);
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also takes "inf"/"nan"; only the forms above are ours.
    bool word = text.find_first_of("iInN") != std::string::npos;
    // Text left over after the number is an error, so "1,5" is refused and not read as 1.
    if (ec != std::errc() || end != text.data() + text.size() || word)
        return Result<double>::Fail("\"" + text + "\" is not a number");
    return Result<double>::Ok(value);
}
