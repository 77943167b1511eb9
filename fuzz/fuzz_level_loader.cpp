// Level files from any source must load or be refused, never crash; a loaded word-wheel level's
// answers go through the layout generator as the level screen would send them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "crossword/ClassicGameLevel.h"
#include "data/CUtils.h"
#include "wordwheel/CrosswordGenerator.h"
#include "wordwheel/GameLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto level = GameLevel::Parse(text);
    if (level.ok()) {
        CrosswordGenerator generator;
        generator.SetWords(CUtils::BuildListFromString(level.value().answers, '|'));
        generator.RTL = size % 2 == 1;
        auto layout = generator.Generate();
        if (layout.empty() || layout[0].position != Position(0, 0) || !layout[0].horizontal)
            __builtin_trap();  // a level with an answer always has its longest one at the origin
    }

    auto classic = ClassicGameLevel::Parse(text);
    if (classic.ok() && classic.value().answers.empty())
        __builtin_trap();
    return 0;
}
