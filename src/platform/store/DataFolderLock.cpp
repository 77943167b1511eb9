#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/store/DataFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The lock file, opened without following a link and never truncated (its content is a note only).
int OpenLockFile(const fs::path& folder, std::string& error) {
    fs::path file = folder / DataFolderLock::kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return fd;
}

}  // namespace

Result<DataFolderLock> DataFolderLock::Acquire(const fs::path& folder) {
    using R = Result<DataFolderLock>;
    DataFile::MakeFolder(folder);  // a failure shows as the lock file's own
    std::string error;
    int fd = OpenLockFile(folder, error);
    if (fd < 0)
        return R::Fail(error);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return R::Fail("another process is using the data folder " + folder.string());
        return R::Fail("cannot lock the data folder " + folder.string() + ": " + std::strerror(why));
    }
    // Who holds it, for a person looking at the folder.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return R::Ok(DataFolderLock(fd, folder / kFileName));
}

bool DataFolderLock::HeldElsewhere(const fs::path& folder) {
    fs::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;  // no game has run here, or none could lock it
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // drops the shared lock taken by the probe
    return held;
}

bool DataFolderLock::StillInPlace() const {
    struct stat held {
    }, there{};
    return _fd >= 0 && ::fstat(_fd, &held) == 0 && ::stat(_file.c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _file(std::move(other._file)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0)
            ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _file = std::move(other._file);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0)
        ::close(_fd);
}

}  // namespace engine
