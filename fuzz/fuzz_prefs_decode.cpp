// Feeds arbitrary stored text to every decoder of stored player data. None may crash; the ones that
// succeed must survive a round trip through their encoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CPlayerPrefs.h"
#include "data/CUtils.h"
#include "data/CryptoPlayerPrefsX.h"
#include "platform/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Utf16.h"
#include "platform/store/MemoryPrefStore.h"

namespace {

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// The store is installed just once, so what one input wrote is still there for the next; each
// check therefore writes its own key before it reads it.
void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::Log::SetSink(nullptr);  // decoders log every rejection
    engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
    CPlayerPrefs::Configure(509692322, CPlayerPrefs::ParsePbkdf2Salt("b494655284850db5c17d6c281c").value());
}

void Base64RoundTrip(const std::string& text) {
    auto bytes = engine::Base64::Decode(text);
    if (!bytes)
        return;
    // The decoded bytes are compared, not the text, so an input that decodes without being in the
    // form Encode writes is no failure.
    auto again = engine::Base64::Decode(engine::Base64::Encode(bytes.value()));
    Check(again.ok() && again.value() == bytes.value());
}

void Utf16RoundTrip(const std::string& text) {
    // Once repaired, text converts both ways without change.
    std::string clean = engine::Utf16::ToUtf8(engine::Utf16::FromUtf8(text));
    Check(engine::Utf16::ToUtf8(engine::Utf16::FromUtf8(clean)) == clean);
    auto decoded = engine::Utf16::DecodeLe(std::vector<uint8_t>(text.begin(), text.end()));
    // A UTF-16 unit takes two bytes, so an odd length must be refused and an even one accepted: 3
    // bytes fail, 4 decode, whatever units they make.
    Check(decoded.ok() == (text.size() % 2 == 0));
}

void StringArrayRoundTrip(const std::string& text) {
    CPlayerPrefs::Store().SetString("fuzz_array", text);
    auto entries = CryptoPlayerPrefsX::TryGetStringArray("fuzz_array");
    Check(CPlayerPrefs::Store().GetString("fuzz_array") == text);  // a read never rewrites
    if (!entries || entries.value().empty())
        return;
    if (!CryptoPlayerPrefsX::SetStringArray("fuzz_array", entries.value()))
        return;  // an entry made longer by repaired characters may exceed the limit
    auto again = CryptoPlayerPrefsX::TryGetStringArray("fuzz_array");
    Check(again.ok() && again.value() == entries.value());
}

void CipherRoundTrip(const std::string& text) {
    CPlayerPrefs::Store().SetString("coins", text);
    // The cipher switch is shared by the whole process. It is on just for these two reads and off
    // again before the raw text is compared, so the next input starts from the same state.
    CPlayerPrefs::useRijndael(true);
    auto value = CPlayerPrefs::TryGetInt("coins", 10);
    auto plain = CPlayerPrefs::TryGetString("coins");
    CPlayerPrefs::useRijndael(false);
    Check(CPlayerPrefs::Store().GetString("coins") == text);
    if (plain) {
        auto sealed = CPlayerPrefs::encrypt("coins", plain.value());
        Check(sealed.ok());
        auto opened = CPlayerPrefs::decryptText("coins", sealed.value());
        Check(opened.ok() && opened.value() == plain.value());
    }
    // Implication: a number that could be read must also be readable as text. The reverse is not
    // asked, since text such as "abc" may decipher well and still be no number.
    Check(!value || plain);
}

void NumberRoundTrip(const std::string& text) {
    auto number = CPlayerPrefs::ParseDouble(text);
    // NaN is unequal to itself and would fail the comparison below although nothing was lost, so
    // it is left out here.
    if (number && number.value() == number.value()) {
        auto back = CPlayerPrefs::ParseDouble(CPlayerPrefs::DoubleToString(number.value()));
        Check(back.ok() && back.value() == number.value());
    }
    auto list = CUtils::BuildIntListFromString(text, '|');
    // Lists are compared, not texts: whatever the first reading made of the input, writing that
    // list and reading it again must give the same numbers.
    Check(CUtils::BuildIntListFromString(CUtils::BuildStringFromCollection(list, '|'), '|') == list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    std::string text(reinterpret_cast<const char*>(data), size);
    Base64RoundTrip(text);
    Utf16RoundTrip(text);
    StringArrayRoundTrip(text);
    CipherRoundTrip(text);
    NumberRoundTrip(text);
    return 0;
}
