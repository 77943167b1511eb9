/*
 * Reads, appends to, replaces and creates files through raw descriptors, returning most failures
 * as text. Read and Append open without following a final symbolic link and then examine the open
 * descriptor, so what is checked is what is used. Replace writes a temporary file beside the
 * target and renames it into place, so a reader finds the old content or the new, never a mixture.
 */
#include "platform/store/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::DataFile {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;

// ELOOP is what open reports when O_NOFOLLOW meets a symbolic link, hence the plainer message.
std::string Why(const fs::path& file, int error) {
    if (error == ELOOP)
        return file.string() + " is a symbolic link";
    return file.string() + ": " + std::strerror(error);
}

// Closes the descriptor when it goes.
struct Fd {
    // Negative means that nothing was opened. A copy would close the same descriptor twice, so an
    // Fd stays where it was made.
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// A descriptor that was opened without following a link is checked as the open file itself.
bool IsRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// A write may take only part of the text, so the rest is offered again; an interrupted call is
// simply repeated.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

Result<std::string> Read(const fs::path& file, std::size_t maxBytes) {
    using R = Result<std::string>;
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer; the regular-file check
    // then turns the pipe away.
    Fd in{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    // A missing file reads as empty text, so callers cannot tell it from an empty one.
    if (in.fd < 0)
        return errno == ENOENT ? R::Ok("") : R::Fail(Why(file, errno));
    struct stat info {};
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return R::Fail(file.string() + " is not a regular file");
    // Tested before the buffer is allocated; a file of exactly maxBytes is accepted.
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return R::Fail(file.string() + " is longer than " + std::to_string(maxBytes) + " bytes");
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    char spare[4096];
    for (;;) {
        // Into the text while it has room, past it only to learn whether the file grew too long.
        bool inText = got < text.size();
        ssize_t n =
            inText ? ::read(in.fd, text.data() + got, text.size() - got) : ::read(in.fd, spare, sizeof spare);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return R::Fail(Why(file, errno));
        if (n == 0)
            break;
        if (!inText) {
            // The file may have grown since fstat: with 10 bytes read and a limit of 12, 2 more
            // are appended but 5 more fail.
            if (got + static_cast<std::size_t>(n) > maxBytes)
                return R::Fail(file.string() + " is longer than " + std::to_string(maxBytes) + " bytes");
            text.append(spare, static_cast<std::size_t>(n));
        }
        got += static_cast<std::size_t>(n);
    }
    // Cuts the unused tail when the file shrank after its size was taken.
    text.resize(got);
    return R::Ok(std::move(text));
}

Result<bool> Append(const fs::path& file, std::string_view text) {
    using R = Result<bool>;
    // O_APPEND puts each write at the current end of the file. The mode applies only to a file
    // created here; an existing one keeps its own.
    Fd out{::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  kPrivateFile)};
    if (out.fd < 0)
        return R::Fail(Why(file, errno));
    if (!IsRegular(out.fd))
        return R::Fail(file.string() + " is not a regular file");
    // A failure part way leaves the bytes already written in the file.
    if (!WriteAll(out.fd, text))
        return R::Fail(Why(file, errno));
    return R::Ok(true);
}

Result<bool> Replace(const fs::path& file, std::string_view content) {
    using R = Result<bool>;
    // A name nobody could have prepared: made here, exclusively, never through a link.
    std::string temp = file.string() + ".tmp-XXXXXX";
    // mkostemp writes the chosen name into `temp`, which the rename and unlink below use. The same
    // folder means the same file system, which rename requires.
    Fd out{::mkostemp(temp.data(), O_CLOEXEC)};
    if (out.fd < 0)
        return R::Fail("cannot make a temporary file beside " + Why(file, errno));
    // Synced before the rename, so that after a crash the name does not lead to content that never
    // reached the disk.
    bool written = WriteAll(out.fd, content) && ::fsync(out.fd) == 0;
    // Saved before later calls can change errno; if the rename is what failed, its own error
    // replaces this one.
    int error = errno;
    if (written && ::rename(temp.c_str(), file.c_str()) == 0)
        return R::Ok(true);
    if (written)
        error = errno;
    ::unlink(temp.c_str());
    return R::Fail("cannot replace " + Why(file, error));
}

// O_EXCL leaves an existing file untouched. The caller is not told whether anything was created.
void CreatePrivate(const fs::path& file) {
    Fd made{::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                   kPrivateFile)};
}

Result<bool> MakeFolder(const fs::path& given) {
    using R = Result<bool>;
    // "a/b/" has an empty file name and becomes "a/b". Otherwise its parent would be the folder
    // itself, and create_directories would make it without the private mode.
    fs::path folder = given.filename().empty() ? given.parent_path() : given;
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return R::Ok(true);
    // Missing parents get default permissions. An error here is not examined, because the mkdir
    // below then fails and reports it.
    if (folder.has_parent_path() && folder.parent_path() != folder)
        fs::create_directories(folder.parent_path(), ec);
    // EEXIST is let through in case another process made the folder meanwhile; the next check
    // tells a folder from a file of that name.
    if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST)
        return R::Fail("cannot make the folder " + Why(folder, errno));
    if (!fs::is_directory(folder, ec))
        return R::Fail(folder.string() + " is not a folder");
    return R::Ok(true);
}

}  // namespace engine::DataFile
