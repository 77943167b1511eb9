/*
 * Packs a string array into one preference text and unpacks it again by walking the lengths in the
 * header. Both directions go through CPlayerPrefs, so its cipher switch applies to them. They
 * share the static cursor idx, set to 1 at the start of each walk to step over the kind byte, so
 * only one array may be coded at a time.
 */
#include "data/CryptoPlayerPrefsX.h"

#include "data/CPlayerPrefs.h"
#include "platform/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Utf16.h"

using engine::Result;
using StringArray = std::vector<std::string>;

bool CryptoPlayerPrefsX::SetStringArray(const std::string& key, const StringArray& stringArray) {
    if (stringArray.empty()) {
        engine::Log::Error("The string array cannot have 0 entries when setting " + key);
        return false;
    }
    // One kind byte, then one length byte per entry.
    std::vector<uint8_t> header(stringArray.size() + 1);
    header[0] = uint8_t(ArrayType::String);
    idx = 1;
    std::string joined;
    for (const std::string& entry : stringArray) {
        // Counted in UTF-16 units to match the reader: an emoji outside the basic plane counts as
        // 2, not as its 4 UTF-8 bytes.
        size_t units = engine::Utf16::FromUtf8(entry).size();
        // A length of 256 would be cut to 0 in its byte and shift each later entry. Returning here
        // comes before the write, so the old entry survives.
        if (units > kMaxEntryLength) {
            engine::Log::Error("Strings cannot be longer than 255 characters when setting " + key);
            return false;
        }
        header[size_t(idx++)] = uint8_t(units);
        joined += entry;
    }
    return CPlayerPrefs::SetString(key, engine::Base64::Encode(header) + "|" + joined);
}

Result<StringArray> CryptoPlayerPrefsX::TryGetStringArray(const std::string& key) {
    if (!CPlayerPrefs::HasKey(key))
        return Result<StringArray>::Ok({});
    auto text = CPlayerPrefs::TryGetString(key);
    if (!text)
        return Result<StringArray>::Fail(text.error());
    // Offsets and lengths count UTF-16 code units, as the header does.
    std::u16string units = engine::Utf16::FromUtf8(text.value());
    size_t sep = units.find(u'|');
    // Base64 has no '|', so the first one ends the header even when entries contain more. Base64
    // of a single byte already takes 4 characters, so a shorter header cannot be whole.
    if (sep == std::u16string::npos || sep < 4)
        return Result<StringArray>::Fail("Corrupt preference file for " + key);
    auto header = engine::Base64::Decode(engine::Utf16::ToUtf8(units.substr(0, sep)));
    if (!header)
        return Result<StringArray>::Fail("Corrupt preference file for " + key + " (" + header.error() + ")");
    if (header.value().empty() || header.value()[0] != uint8_t(ArrayType::String))
        return Result<StringArray>::Fail(key + " is not a string array");
    size_t count = header.value().size() - 1;
    StringArray entries(count);
    // For AwIAAw==|abxyz, sep is 8 and p starts at 9: "ab" is taken at 9, "" at 11 and "xyz" at
    // 11, ending at 14, the size of the text.
    size_t p = sep + 1;
    for (idx = 1; size_t(idx) <= count; ++idx) {
        size_t length = header.value()[size_t(idx)];
        // One length running past the end makes the whole read fail; the entries cut so far are
        // not returned.
        if (p + length > units.size())
            return Result<StringArray>::Fail("Corrupt preference file for " + key);
        entries[size_t(idx) - 1] = engine::Utf16::ToUtf8(std::u16string_view(units).substr(p, length));
        p += length;
    }
    return Result<StringArray>::Ok(std::move(entries));
}

StringArray CryptoPlayerPrefsX::GetStringArray(const std::string& key) {
    auto entries = TryGetStringArray(key);
    if (entries)
        return std::move(entries.value());
    engine::Log::Error(entries.error());
    return {};
}
