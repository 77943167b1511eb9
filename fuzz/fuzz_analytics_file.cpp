// analytics.jsonl (and its older half) as found in the data folder: the upload takes whole lines from
// the start of the oldest file, and removing an accepted batch leaves exactly the rest, whatever the
// file holds. The first byte picks the batch size and which of the two files holds the input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "platform/net/JsonLinesAnalytics.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path made = base / ("sarumpa-fuzz-analytics-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetSink(nullptr), true);
    (void)quiet;
    if (size == 0)
        return 0;
    const long maxBytes = 1 + (data[0] & 0x7f) * 8;
    const bool inOlder = data[0] & 0x80;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    engine::CappedLog log(Folder() / "analytics.jsonl", 1 << 20);
    std::error_code error;
    fs::remove(log.Older(), error);
    Write(inOlder ? log.Older() : log.File(), text);
    if (inOlder)
        Write(log.File(), "");

    engine::CappedLog::Batch batch = log.TakeBatch(maxBytes);
    if (batch.text.empty()) {
        Check(text.find('\n') == std::string::npos);  // no whole line anywhere
        return 0;
    }
    Check(batch.file == (inOlder ? log.Older() : log.File()));
    Check(text.compare(0, batch.text.size(), batch.text) == 0);
    Check(batch.text.back() == '\n');
    Check(static_cast<long>(batch.text.size()) <= maxBytes || batch.text.find('\n') == batch.text.size() - 1);

    log.Remove(batch);
    const std::string rest = text.substr(batch.text.size());
    if (inOlder && rest.empty())
        Check(!fs::exists(log.Older()));
    else
        Check(ReadAll(batch.file) == rest);
    return 0;
}
