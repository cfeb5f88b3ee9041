// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/InPlaceWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/FileDescriptor.h"
#include "files/FileErrors.h"
#include "files/WholeWrites.h"

namespace quendrel {
namespace {

// Opens path for writing without waiting on a pipe and without emptying it,
// then makes the descriptor blocking again; throws when it cannot, or when
// path is no longer of the expected kind.
FileDescriptor OpenExisting(const std::string& path, int access, bool (*isKind)(mode_t)) {
    FileDescriptor fd(::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.is_open())
        ThrowInOutError(errno, path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        ThrowInOutError(errno, path);
    if (!isKind(info.st_mode))
        ThrowInOutError(EACCES, path);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        ThrowInOutError(errno, path);
    return fd;
}

bool IsDevice(mode_t mode) {
    return S_ISCHR(mode) || S_ISBLK(mode);
}

bool IsRegular(mode_t mode) {
    return S_ISREG(mode);
}

// Opens the file for reading and writing so that its previous bytes can be
// kept; a file only its writer may touch is written without that copy.
FileDescriptor OpenRegular(const std::string& path, bool& readable) {
    readable = ::access(path.c_str(), R_OK) == 0;
    return OpenExisting(path, readable ? O_RDWR : O_WRONLY, IsRegular);
}

// Puts the previous content back after a failed write. Its blocks were the
// file's before, so this needs no new space.
void PutBack(int fd, const std::string& previous) {
    if (WriteAllAt(fd, previous, 0) != 0)
        return;
    [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(previous.size()));
}

// Writes the new bytes and cuts the file to their length; 0 or the errno.
int Overwrite(int fd, std::string_view bytes) {
    if (int error = WriteAllAt(fd, bytes, 0); error != 0)
        return error;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

void WriteDeviceInPlace(const std::string& path, std::string_view bytes) {
    FileDescriptor fd = OpenExisting(path, O_WRONLY, IsDevice);
    if (int error = WriteAll(fd.get(), bytes); error != 0)
        ThrowInOutError(error, path);
    if (int error = fd.Close(); error != 0)
        ThrowInOutError(error, path);
}

void WriteRegularFileInPlace(const std::string& path, std::string_view bytes) {
    bool readable = false;
    FileDescriptor fd = OpenRegular(path, readable);
    std::string previous;
    if (readable) {
        if (int error = ReadAllFromStart(fd.get(), previous); error != 0)
            ThrowInOutError(error, path);
    }
    if (int error = Overwrite(fd.get(), bytes); error != 0) {
        if (readable)
            PutBack(fd.get(), previous);
        ThrowInOutError(error, path);
    }
    if (int error = fd.Close(); error != 0)
        ThrowInOutError(error, path);
}

}  // namespace quendrel
