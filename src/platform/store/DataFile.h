#pragma once
// Files of the data folder, opened as the preference store opens its own: a link is never followed,
// a pipe or device never blocks the game (only regular files are read or written), a replacement is
// written to a temporary file made exclusively beside it and renamed over it. What the game makes is
// private to the player: folders 0700, files 0600.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace engine::DataFile {

// The whole file; "" when there is none. Refused: a link, anything but a regular file, a file longer
// than `maxBytes`.
Result<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes);

// Adds `text` at the end, making the file when there is none.
Result<bool> Append(const std::filesystem::path& file, std::string_view text);

// Puts `content` in place of the file in one step: a reader sees the old content or the new one.
Result<bool> Replace(const std::filesystem::path& file, std::string_view content);

// Makes an empty private file when there is none (a link or other thing there is left alone).
void CreatePrivate(const std::filesystem::path& file);

// The folder and any missing parents; the folder itself, when made here, is private.
Result<bool> MakeFolder(const std::filesystem::path& folder);

}  // namespace engine::DataFile
