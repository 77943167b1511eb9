/*
 * Turns store entries into the text of a save file and back, and moves such text to and from disk.
 * Write() builds the header, one JSON line per entry and an end line whose checksum covers
 * everything before it. Read() goes from the outside in: header, version, end line, checksum, then
 * each entry through ParseEntry(), and the first failure ends it, so a caller gets the complete
 * list or a reason. ReadFile() and WriteFile() deal in raw text and know nothing of the format.
 */
#include "platform/store/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "platform/crypto/Sha256.h"

namespace engine::SaveFile {
namespace {

using Entries = std::vector<PrefEntry>;

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        if (more < 0 || i + static_cast<std::size_t>(more) >= text.size())
            return false;
        // Keeps the lead byte's payload bits. For C3 A9, one byte follows, the mask is 1f and the
        // code starts as 3; the next byte makes it (3 << 6) | 29 = E9 (all hex).
        std::uint32_t code = more == 0 ? c : c & (0x3f >> more);
        for (int k = 1; k <= more; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static const std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the least value of 80 hex for two bytes, so they are
        // refused.
        if (code < kLeast[more] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
            return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

bool ParseCount(std::string_view text, long long& out) {
    // Digits only, so no sign or space gets through, and at most 12 of them, which a long long
    // holds with room to spare.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Damaged(const std::string& why) {
    return "berkasnya rusak: " + why;
}

// One entry line; the reason names the line.
Result<PrefEntry> ParseEntry(const std::string& line, std::size_t number) {
    using R = Result<PrefEntry>;
    const std::string at = "baris " + std::to_string(number) + ": ";
    // Parsing with exceptions off gives a discarded value for bad JSON instead of throwing. Three
    // members with all three names present also means no unknown member.
    nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object() || json.size() != 3 || !json.contains("key") ||
        !json.contains("type") || !json.contains("value"))
        return R::Fail(Damaged(at + "bukan entri {\"key\", \"type\", \"value\"}"));
    // Bound only after the contains() checks: operator[] on a non-const object would insert a
    // missing key.
    const nlohmann::json &key = json["key"], &type = json["type"], &value = json["value"];
    if (!key.is_string() || key.get<std::string>().empty())
        return R::Fail(Damaged(at + "kuncinya kosong atau bukan teks"));
    PrefEntry entry{key.get<std::string>(), 0};
    // A type that is not a string becomes an empty kind, matches no branch and is reported as an
    // unknown type.
    const std::string kind = type.is_string() ? type.get<std::string>() : "";
    if (kind == "int" && value.is_number_integer() && value >= INT_MIN && value <= INT_MAX) {
        entry.value = value.get<int>();
    } else if (kind == "float" && value.is_number() && std::isfinite(value.get<double>()) &&
               std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
        // The range is checked on the double first, because converting one beyond float's range is
        // undefined: 1e39 is refused. A whole number such as 3 is accepted as a float too.
        entry.value = static_cast<float>(value.get<double>());
    } else if (kind == "string" && value.is_string()) {
        entry.value = value.get<std::string>();
    } else {
        return R::Fail(Damaged(at + "nilai \"" + entry.key + "\" bukan " +
                               (kind.empty() ? std::string("jenis yang dikenal") : kind)));
    }
    return R::Ok(std::move(entry));
}

}  // namespace

Result<std::string> Write(const Entries& entries) {
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    for (const PrefEntry& entry : entries) {
        nlohmann::json line;
        line["key"] = entry.key;
        line["type"] = TypeName(TypeOf(entry.value));
        // A float widens to double exactly, so the narrowing in ParseEntry() gives the same float
        // back: 0.1f is written as 0.10000000149011612.
        if (const int* i = std::get_if<int>(&entry.value))
            line["value"] = *i;
        else if (const float* f = std::get_if<float>(&entry.value))
            line["value"] = static_cast<double>(*f);
        else
            line["value"] = std::get<std::string>(entry.value);
        const std::string* s = std::get_if<std::string>(&entry.value);
        // Checked before dump(), which throws on a string that is not UTF-8.
        if (!IsUtf8(entry.key) || (s && !IsUtf8(*s)))
            return Result<std::string>::Fail("entri \"" + entry.key +
                                             "\" bukan teks UTF-8 dan tidak bisa disalin");
        // dump() escapes line feeds inside strings, so an entry stays on one line and no value can
        // look like the end line.
        text += line.dump() + "\n";
    }
    // The hash is taken before the end line is appended, so it covers the header and the entries
    // with their line feeds.
    text += "end " + std::to_string(entries.size()) + " sha256 " + Sha256Hex(text) + "\n";
    return Result<std::string>::Ok(std::move(text));
}

Result<Entries> Read(const std::string& text) {
    using R = Result<Entries>;
    const std::string magic = std::string(kMagic) + " ";
    std::size_t firstEnd = text.find('\n');
    if (text.compare(0, magic.size(), magic) != 0 || firstEnd == std::string::npos)
        return R::Fail("bukan berkas simpanan Sarumpa");
    long long version = 0;
    if (!ParseCount(std::string_view(text).substr(magic.size(), firstEnd - magic.size()), version) ||
        version < 1)
        return R::Fail(Damaged("baris pertamanya tidak menyebut versi format"));
    // Tested before the end line and checksum, since a newer format may differ there and the
    // player should hear about the version, not about damage.
    if (version > kVersion)
        return R::Fail("berkas ini dibuat oleh versi Sarumpa yang lebih baru (format " +
                       std::to_string(version) + "; versi ini membaca format " + std::to_string(kVersion) +
                       ")");

    // The end line is the last line; a file without one was cut short.
    std::size_t endStart = text.rfind("\nend ");
    if (endStart == std::string::npos || endStart < firstEnd)
        return R::Fail("berkasnya terpotong: baris penutupnya tidak ada");
    // Steps over the line feed, which belongs to the hashed bytes. With no entries the feed found
    // is the header's own, and the entry loop does not run.
    ++endStart;
    std::size_t endEnd = text.find('\n', endStart);
    if (endEnd == std::string::npos)
        return R::Fail("berkasnya terpotong: baris penutupnya tidak utuh");
    if (endEnd + 1 != text.size())
        return R::Fail(Damaged("ada teks sesudah baris penutupnya"));
    std::string_view endLine = std::string_view(text).substr(endStart, endEnd - endStart);
    std::size_t shaAt = endLine.find(" sha256 ");
    long long count = 0;
    // In "end 2 sha256 ..." the marker is at 5, so the count is the one character at 4 and the
    // checksum starts at 13. Without a count the marker is at 3, the length wraps round to the
    // rest of the line, and ParseCount() refuses that text.
    if (shaAt == std::string_view::npos || !ParseCount(endLine.substr(4, shaAt - 4), count))
        return R::Fail(Damaged("baris penutupnya tidak terbaca"));
    std::string_view checksum = endLine.substr(shaAt + 8);
    if (checksum.empty() || checksum != Sha256Hex(std::string_view(text).substr(0, endStart)))
        return R::Fail(Damaged("checksum tidak cocok dengan isinya (berkasnya diubah atau rusak)"));

    Entries entries;
    std::set<std::string> seen;
    std::size_t at = firstEnd + 1, number = 2;
    for (; at < endStart; ++number) {
        // Always found: the byte just before endStart is a line feed.
        std::size_t lineEnd = text.find('\n', at);
        Result<PrefEntry> entry = ParseEntry(text.substr(at, lineEnd - at), number);
        if (!entry)
            return R::Fail(entry.error());
        if (!seen.insert(entry.value().key).second)
            return R::Fail(Damaged("baris " + std::to_string(number) + ": kunci \"" + entry.value().key +
                                   "\" muncul dua kali"));
        entries.push_back(std::move(entry.value()));
        at = lineEnd + 1;
    }
    if (static_cast<long long>(entries.size()) != count)
        return R::Fail(Damaged("isinya " + std::to_string(entries.size()) +
                               " entri, baris penutupnya menyebut " + std::to_string(count)));
    return R::Ok(std::move(entries));
}

Result<std::string> ReadFile(const std::filesystem::path& file) {
    using R = Result<std::string>;
    // Non-blocking, so that a pipe given as the file cannot hold the program up.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return R::Fail(std::string("tidak bisa dibuka: ") + std::strerror(errno));
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return R::Fail("bukan berkas biasa");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) {
        ::close(fd);
        return R::Fail("bukan berkas simpanan Sarumpa (terlalu besar)");
    }
    std::string text;
    char buffer[1 << 16];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Kept before close(), which may change errno.
            int why = errno;
            ::close(fd);
            return R::Fail(std::string("tidak bisa dibaca: ") + std::strerror(why));
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked again while reading, as the file may have grown since fstat().
        if (text.size() > kMaxBytes) {
            ::close(fd);
            return R::Fail("bukan berkas simpanan Sarumpa (terlalu besar)");
        }
    }
    ::close(fd);
    return R::Ok(std::move(text));
}

Result<bool> WriteFile(const std::filesystem::path& file, const std::string& text) {
    using R = Result<bool>;
    // The temporary file must share the target's folder, because rename() does not work across
    // file systems; a bare file name means the current folder.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkostemp() writes the chosen name over the X's in place, so `temporary` is the real path for
    // the rename and the unlink below.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // made exclusively, mode 0600
    if (fd < 0)
        return R::Fail(std::string("tidak bisa ditulis: ") + std::strerror(errno));
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // A short write counts as a failure even when errno is 0; EIO then stands in. The sync comes
    // before the rename, so the final name does not point at content still unwritten.
    int why = written == text.size() && ::fsync(fd) == 0 ? 0 : (errno ? errno : EIO);
    // Some file systems report a failed write only at close(); an earlier reason is kept.
    if (::close(fd) != 0 && why == 0)
        why = errno;
    // Up to here the old file is untouched. If the path is a link, the link itself is replaced,
    // not its target.
    if (why == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        why = errno;
    if (why != 0) {
        ::unlink(temporary.c_str());
        return R::Fail(std::string("tidak bisa ditulis: ") + std::strerror(why));
    }
    return R::Ok(true);
}

}  // namespace engine::SaveFile
