#pragma once
// A player's saved progress as one text file, to move it to another computer. Every entry of the
// store as the store holds it (enciphered values stay enciphered), one JSON object a line, between a
// first line that names the format and its version and an end line with the count and a checksum:
//
//   sarumpa-save 1
//   {"key":"coins","type":"string","value":"q0sX3vK3n9xVxQ0j0m6v8w=="}
//   {"key":"current_level","type":"int","value":41}
//   end 2 sha256 <64 hex digits: SHA-256 of every byte before the end line>
//
// Types are "int" (32-bit), "float" and "string" (UTF-8). Lines end with a line feed. A file of a
// higher version is refused, never read as far as it goes. The reasons given are for the player.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/store/PrefStore.h"

namespace engine::SaveFile {

inline constexpr const char* kMagic = "sarumpa-save";
inline constexpr int kVersion = 1;
// No save comes near this; a bigger file is not one.
inline constexpr std::uintmax_t kMaxBytes = 64u << 20;

// The file's text for `entries`. Fails, naming the key, for a string that is not UTF-8.
Result<std::string> Write(const std::vector<PrefEntry>& entries);
// The entries of a file's text, after checking the whole of it: format, version, end line, checksum,
// and every line an entry of a known type with a value of that type, no key twice.
Result<std::vector<PrefEntry>> Read(const std::string& text);

// The whole of a regular file (a link to one is followed), at most kMaxBytes.
Result<std::string> ReadFile(const std::filesystem::path& file);
// Writes `text` to `file` whole or not at all (a temporary file beside it, synced, then renamed over
// it), readable by the owner only: a save is the player's own.
Result<bool> WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace engine::SaveFile
