// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/GrowingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/FileErrors.h"

namespace quendrel {

GrowingFile::GrowingFile(std::string name) : name_(std::move(name)) {
    const std::string temporary = TemporaryName();
    fd_ = FileDescriptor(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    if (!fd_.is_open())
        ThrowInOutError(errno, temporary);
}

GrowingFile::~GrowingFile() {
    Abandon();
}

void GrowingFile::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            Fail(errno);
        if (written == 0)
            Fail(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void GrowingFile::Finish() {
    if (int error = fd_.Close(); error != 0)
        Fail(error);
    if (::rename(TemporaryName().c_str(), name_.c_str()) != 0)
        Fail(errno);
}

void GrowingFile::Abandon() {
    if (!fd_.is_open())
        return;
    fd_.Close();
    ::unlink(TemporaryName().c_str());
}

void GrowingFile::Fail(int errnoValue) {
    if (fd_.is_open())
        fd_.Close();
    ::unlink(TemporaryName().c_str());
    ThrowInOutError(errnoValue, name_);
}

}  // namespace quendrel
