/*
 * Puts letters or numbers in random order, with a generator made afresh for each shuffle.
 */
#include "crossword/ShuffleExtension.h"

#include "board/Letters.h"
#include "crossword/ClassicLetters.h"
#include "platform/Random.h"

namespace Orvane::Main::ClassicMode::ShuffleExtension {

std::string Shuffle(const std::string& str) {
    // Shuffled as letters, not bytes, since the scattered bytes of a longer letter would not be
    // text.
    std::vector<std::string> letters = Letters::Split(str);
    engine::Random random = engine::Random::Fork();
    random.Shuffle(letters);
    return ClassicLetters::Join(letters);
}

}  // namespace Orvane::Main::ClassicMode::ShuffleExtension

namespace PluginExtension {

void Shuffle(std::vector<int>& list, std::optional<std::uint64_t> seed) {
    // Fewer than two entries have just one order.
    if (list.size() < 2)
        return;
    engine::Random random = seed ? engine::Random(*seed) : engine::Random::Fork();
    random.Shuffle(list);
}

}  // namespace PluginExtension
