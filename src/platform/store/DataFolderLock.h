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
    // Whether the lock file at the folder's path is still the one held (the folder may have been
    // removed, and perhaps made again, while the game ran).
    bool StillInPlace() const;

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    DataFolderLock(int fd, std::filesystem::path file) : _fd(fd), _file(std::move(file)) {}
    int _fd = -1;
    std::filesystem::path _file;
};

}  // namespace engine
