#pragma once
// Letter shuffles of the TTS tray.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Main::ClassicMode::ShuffleExtension {

// The letters of `str` in a fresh random order (a new clock-seeded generator every call). Letters
// of more than one byte move whole.
std::string Shuffle(const std::string& str);

}  // namespace Orvane::Main::ClassicMode::ShuffleExtension

namespace PluginExtension {

// Shuffles in place: with a seed the order is the same every time, without one it is not.
void Shuffle(std::vector<int>& list, std::optional<std::uint64_t> seed = std::nullopt);

}  // namespace PluginExtension
