// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "files/FileErrors.h"

namespace quendrel {

namespace {

// Whether an interrupted read is tried again (see ReadableFile.h).
bool retryInterruptedReads = true;

// What may be read: a file, or a device such as /dev/null. A pipe would wait
// for a writer, a folder or socket never holds a model.
bool IsReadableKind(mode_t mode) {
    return S_ISREG(mode) || S_ISCHR(mode);
}

}  // namespace

void RetryInterruptedReads(bool retry) {
    retryInterruptedReads = retry;
}

int ReadableFile::OpenOrError(const std::string& name, FileDescriptor& fd) {
    // Without O_NONBLOCK, opening a pipe waits for a writer, maybe for ever.
    FileDescriptor opened(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!opened.is_open())
        return errno == ENXIO ? EACCES : errno;  // a socket, or a device without its driver
    // A folder opens for reading here but not on other systems, and it can
    // never be read: it counts as a file that cannot be opened, as does
    // anything else that is neither a file nor a device.
    struct stat info {};
    if (::fstat(opened.get(), &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!IsReadableKind(info.st_mode))
        return EACCES;
    const int flags = ::fcntl(opened.get(), F_GETFL);
    if (flags < 0 || ::fcntl(opened.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    fd = std::move(opened);
    return 0;
}

std::optional<ReadableFile> ReadableFile::TryOpen(const std::string& name) {
    FileDescriptor fd;
    if (OpenOrError(name, fd) != 0)
        return std::nullopt;
    return ReadableFile(name, std::move(fd));
}

ReadableFile ReadableFile::Open(const std::string& name) {
    FileDescriptor fd;
    if (int error = OpenOrError(name, fd); error != 0)
        ThrowInOutError(error, name);
    return ReadableFile(name, std::move(fd));
}

std::size_t ReadableFile::Read(std::span<std::uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        ssize_t got = ::read(fd_.get(), buffer.data() + done, buffer.size() - done);
        if (got < 0 && errno == EINTR && retryInterruptedReads)
            continue;
        if (got < 0)
            ThrowInOutError(errno, name_);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::string ReadableFile::ReadToEnd(std::size_t limit) {
    std::string content;
    std::array<std::uint8_t, 8192> block;
    while (content.size() < limit) {
        const std::size_t wanted = std::min(block.size(), limit - content.size());
        const std::size_t got = Read(std::span(block.data(), wanted));
        content.append(reinterpret_cast<const char*>(block.data()), got);
        if (got < wanted)
            break;
    }
    return content;
}

void ReadableFile::Close() {
    if (int error = fd_.Close(); error != 0)
        ThrowInOutError(error, name_);
}

}  // namespace quendrel
