// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "files/FileErrors.h"
#include "files/InPlaceWrite.h"
#include "files/TemporaryFile.h"
#include "files/WholeWrites.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;

// Deeper chains of links are refused as the system refuses them.
constexpr int kMaxLinkDepth = 40;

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

// Refuses what cannot be written at all: a folder, a pipe or socket, and a
// file the user may not write.
void RefuseUnwritable(const std::string& path, const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        ThrowInOutError(EISDIR, path);
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        ThrowInOutError(EACCES, path);
    if (::access(path.c_str(), W_OK) != 0)
        ThrowInOutError(errno, path);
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
int FillAndMoveOver(TemporaryFile& temporary, const std::string& path,
                    const std::optional<struct stat>& previous, std::string_view bytes) {
    if (previous) {
        if (int error = TakeOverAttributes(temporary.fd(), *previous); error != 0)
            return error;
    }
    if (int error = WriteAll(temporary.fd(), bytes); error != 0)
        return error;
    return temporary.MoveOver(path);
}

std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

}  // namespace

void ReplaceFileContents(const std::string& name, std::string_view bytes) {
    const std::string path = FollowLinks(name);
    const std::optional<struct stat> previous = StatusOf(path);
    if (previous) {
        RefuseUnwritable(path, *previous);
        if (!S_ISREG(previous->st_mode))
            return WriteDeviceInPlace(path, bytes);
    }

    const std::string folder = FolderOf(path);
    ClearLeftoverTemporaryFiles(folder);
    TemporaryFile temporary;
    if (int error = TemporaryFile::Create(folder, temporary); error != 0) {
        if (previous && (error == EACCES || error == EPERM || error == EROFS))
            return WriteRegularFileInPlace(path, bytes);
        ThrowInOutError(error, path);
    }
    if (int error = FillAndMoveOver(temporary, path, previous, bytes); error != 0)
        ThrowInOutError(error, path);
}

}  // namespace quendrel

namespace quendrel {

void CheckReplaceable(const std::string& name) {
    const std::string path = FollowLinks(name);
    if (const std::optional<struct stat> previous = StatusOf(path)) {
        RefuseUnwritable(path, *previous);
        return;
    }
    TemporaryFile temporary;
    if (int error = TemporaryFile::Create(FolderOf(path), temporary); error != 0)
        ThrowInOutError(error, path);
}

}  // namespace quendrel
