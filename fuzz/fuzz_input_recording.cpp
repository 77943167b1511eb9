// Recorded input files from players' reports must be read or refused by line, never crash; what reads
// is written back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto recording =
        engine::InputRecording::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!recording)
        return 0;
    auto again = engine::InputRecording::Parse(recording.value().ToText());
    if (!again || again.value().seed != recording.value().seed ||
        !(again.value().frames == recording.value().frames))
        __builtin_trap();
    return 0;
}
