#pragma once
// Moving a player's progress to another computer: the whole store of a data folder exported to one
// save file (see platform/store/SaveFile.h), and a save file imported into a data folder in its place.
// The import checks the file whole (format, version, checksum, every key, type and value) before it
// changes anything, refuses while a game runs on the folder, and first keeps the progress it replaces
// (if there is any) as a save file beside the store. The messages are for the player.
#include <ctime>
#include <filesystem>
#include <string>

namespace SaveTransfer {

enum class Status { Done, Refused, GameRunning };

struct Outcome {
    Status status = Status::Refused;
    std::string message;
};

// Reads the store as it was last saved: a game may be running on the folder meanwhile.
Outcome Export(const std::filesystem::path& folder, const std::filesystem::path& file);
// `now` names the backup (cadangan-sebelum-impor-YYYYmmdd-HHMMSS.sarumpa-save, local time).
Outcome Import(const std::filesystem::path& folder, const std::filesystem::path& file,
               std::time_t now = std::time(nullptr));

}  // namespace SaveTransfer
