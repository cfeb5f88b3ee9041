// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/WholeWrites.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace quendrel {

namespace {

// Writes the bytes in as many pieces as the system takes, retrying an
// interrupted call. writeSome(piece, done) writes part of piece, done bytes
// in; its result is the count written or -1 with errno set.
template <typename WriteSome>
int WriteInPieces(std::string_view bytes, WriteSome writeSome) {
    for (off_t done = 0; !bytes.empty();) {
        const ssize_t written = writeSome(bytes, done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        done += written;
    }
    return 0;
}

}  // namespace

int WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    return WriteInPieces(bytes, [fd, offset](std::string_view piece, off_t done) {
        return ::pwrite(fd, piece.data(), piece.size(), offset + done);
    });
}

int WriteAll(int fd, std::string_view bytes) {
    return WriteInPieces(bytes, [fd](std::string_view piece, off_t) {
        return ::write(fd, piece.data(), piece.size());
    });
}

int ReadAllFromStart(int fd, std::string& content) {
    content.clear();
    std::array<char, 8192> block;
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, block.data(), block.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        content.append(block.data(), static_cast<std::size_t>(got));
        offset += got;
    }
}

}  // namespace quendrel
