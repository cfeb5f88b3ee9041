// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "files/FileErrors.h"

namespace quendrel {

int ReadableFile::OpenOrError(const std::string& name, FileDescriptor& fd) {
    FileDescriptor opened(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!opened.is_open())
        return errno;
    // A folder opens for reading here but not on other systems, and it can
    // never be read: treat it as a file that cannot be opened.
    struct stat info {};
    if (::fstat(opened.get(), &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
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
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowInOutError(errno, name_);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::string ReadableFile::ReadToEnd() {
    std::string content;
    std::array<std::uint8_t, 8192> block;
    for (;;) {
        std::size_t got = Read(block);
        content.append(reinterpret_cast<const char*>(block.data()), got);
        if (got < block.size())
            return content;
    }
}

void ReadableFile::Close() {
    if (int error = fd_.Close(); error != 0)
        ThrowInOutError(error, name_);
}

}  // namespace quendrel
