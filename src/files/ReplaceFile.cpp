#include "files/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "files/FileDescriptor.h"
#include "files/FileErrors.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;

// Deeper chains of links are refused as the system refuses them.
constexpr int kMaxLinkDepth = 40;
// Names of temporary files tried before giving up.
constexpr int kMaxTemporaryAttempts = 100;

// The file a name finally stands for, following symbolic links, so that the
// link stays and its target is replaced. A dangling link yields the missing
// target, which the write then creates.
std::string FollowLinks(const std::string& name) {
    fs::path path = name;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path.string();
        std::error_code error;
        fs::path target = fs::read_symlink(path, error);
        if (error)
            ThrowInOutError(error.value(), name);
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    ThrowInOutError(ELOOP, name);
}

std::optional<struct stat> StatusOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info;
    if (errno == ENOENT)
        return std::nullopt;
    ThrowInOutError(errno, path);
}

// Writes all bytes; 0 on success, otherwise the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes bytes straight into the file: created, or emptied when it exists.
void WriteInPlace(const std::string& path, std::string_view bytes) {
    FileDescriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    if (!fd.is_open())
        ThrowInOutError(errno, path);
    if (int error = WriteAll(fd.get(), bytes); error != 0)
        ThrowInOutError(error, path);
    if (int error = fd.Close(); error != 0)
        ThrowInOutError(error, path);
}

// A new, empty temporary file beside path; the errno when none can be made.
// It is created as any new file is, so it has the permissions a new file of
// the folder gets.
int CreateTemporaryBeside(const std::string& path, std::string& tempName, FileDescriptor& fd) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = fs::path(path).parent_path();
    for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
        const std::string name =
            ".quendrel-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const std::string candidate = (folder / name).string();
        FileDescriptor created(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (created.is_open()) {
            tempName = candidate;
            fd = std::move(created);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Gives the temporary file what the replaced one had: owner where allowed,
// and the permission bits.
int TakeOverAttributes(int fd, const struct stat& previous) {
    // Only a privileged user may give a file away; anyone else becomes the
    // owner, as of any file they create.
    [[maybe_unused]] int ignored = ::fchown(fd, previous.st_uid, previous.st_gid);
    return ::fchmod(fd, previous.st_mode & 07777) == 0 ? 0 : errno;
}

// Fills the temporary file and moves it over path; 0 or the errno.
int FillAndMoveOver(const std::string& tempName, FileDescriptor& fd, const std::string& path,
                    const std::optional<struct stat>& previous, std::string_view bytes) {
    if (previous) {
        if (int error = TakeOverAttributes(fd.get(), *previous); error != 0)
            return error;
    }
    if (int error = WriteAll(fd.get(), bytes); error != 0)
        return error;
    if (int error = fd.Close(); error != 0)
        return error;
    if (::rename(tempName.c_str(), path.c_str()) != 0)
        return errno;
    return 0;
}

}  // namespace

void ReplaceFileContents(const std::string& name, std::string_view bytes) {
    const std::string path = FollowLinks(name);
    const std::optional<struct stat> previous = StatusOf(path);
    if (previous) {
        if (S_ISDIR(previous->st_mode))
            ThrowInOutError(EISDIR, path);
        // A file that could not be opened for writing stays refused.
        if (::access(path.c_str(), W_OK) != 0)
            ThrowInOutError(errno, path);
        if (!S_ISREG(previous->st_mode))
            return WriteInPlace(path, bytes);
    }

    std::string tempName;
    FileDescriptor fd;
    if (int error = CreateTemporaryBeside(path, tempName, fd); error != 0) {
        if (previous && (error == EACCES || error == EPERM))
            return WriteInPlace(path, bytes);
        ThrowInOutError(error, path);
    }
    if (int error = FillAndMoveOver(tempName, fd, path, previous, bytes); error != 0) {
        ::unlink(tempName.c_str());
        ThrowInOutError(error, path);
    }
}

}  // namespace quendrel
