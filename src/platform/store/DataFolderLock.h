#pragma once
// One running game per data folder: two games on one store would each save their own stale copy of
// the other's progress. The lock is an advisory lock on a file in the folder, held as long as the
// object lives; the system drops it when the process ends in any way (a kill included), so a stale
// lock file never keeps the game out.
#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace engine {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "sarumpa.lock";

    // Takes the lock of `folder` (created when missing). Fails when another process holds it
    // (HeldElsewhere() then says so) or the lock file cannot be made.
    static Result<DataFolderLock> Acquire(const std::filesystem::path& folder);
    // True when a running process holds the lock of `folder` (a tool asks before it writes).
    static bool HeldElsewhere(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace engine
