// A save file from anywhere (another computer, a download, a damaged disk) is read whole or refused,
// never a crash; what reads writes back to a file that reads as the same entries. Most inputs get
// the right end line made for them (first byte odd), so that the fuzzer reaches the entry lines
// behind the checksum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/crypto/Sha256.h"
#include "platform/store/SaveFile.h"

namespace {

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// `body` with the end line a sound file has: the count of lines after the first, and the checksum.
std::string WithEndLine(const std::string& body) {
    std::size_t lines = 0;
    for (char c : body)
        lines += c == '\n';
    std::string text = body;
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
        ++lines;
    }
    const std::size_t entries = lines > 0 ? lines - 1 : 0;
    return text + "end " + std::to_string(entries) + " sha256 " + engine::Sha256Hex(text) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetSink(nullptr), true);
    (void)quiet;
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        text = WithEndLine(text);

    auto entries = engine::SaveFile::Read(text);
    if (!entries)
        return 0;
    auto written = engine::SaveFile::Write(entries.value());
    Check(written.ok());
    auto again = engine::SaveFile::Read(written.value());
    Check(again.ok() && again.value().size() == entries.value().size());
    for (std::size_t i = 0; i < again.value().size(); ++i) {
        Check(again.value()[i].key == entries.value()[i].key);
        Check(again.value()[i].value == entries.value()[i].value ||
              (std::holds_alternative<float>(again.value()[i].value) &&
               std::get<float>(again.value()[i].value) != std::get<float>(again.value()[i].value)));
    }
    return 0;
}
