// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/GrowingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "files/FileErrors.h"
#include "files/TemporaryFile.h"

namespace quendrel {
namespace {

// Streams bytes into a file opened under a temporary name and renames it at the end. The
// constructor settles inPlace_ before TemporaryName() is first called, because open, rename and
// unlink all take their path from it. Failures in Append and Finish go through Fail, which closes,
// unlinks and throws. The destructor relies on Abandon doing nothing once the descriptor is
// closed, so a finished file stays.
std::string FolderOf(const std::string& name) {
    return std::filesystem::path(name).parent_path().string();
}

// Whether the file name (the last part of path) is longer than its folder
// allows.
bool NameTooLong(const std::string& path) {
    const std::string folder = FolderOf(path);
    long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on error and where there is no fixed limit; NAME_MAX stands in for
    // either.
    if (limit <= 0)
        limit = NAME_MAX;
    return static_cast<long>(std::filesystem::path(path).filename().string().size()) > limit;
}

}  // namespace

GrowingFile::GrowingFile(std::string name) : name_(std::move(name)) {
    ClearLeftoverTemporaryFiles(FolderOf(name_));
    // A name that leaves no room for the temporary ending is written as it
    // is: better than no recording at all.
    inPlace_ = NameTooLong(name_ + PartFileSuffix()) && !NameTooLong(name_);
    const std::string temporary = TemporaryName();
    fd_ = FileDescriptor(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    if (!fd_.is_open())
        ThrowInOutError(errno, temporary);
}

GrowingFile::~GrowingFile() {
    Abandon();
}

std::string GrowingFile::TemporaryName() const {
    return inPlace_ ? name_ : name_ + PartFileSuffix();
}

void GrowingFile::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_.get(), bytes.data(), bytes.size());
        // Interrupted before a byte was taken, so the same bytes are offered again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            Fail(errno);
        // Retrying a write that takes nothing could loop for ever, so it counts as a full disk.
        if (written == 0)
            Fail(ENOSPC);
        // A write may be partial: if 60 of 100 bytes are taken, the next round offers the last 40.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void GrowingFile::Finish() {
    // Close comes before the rename because it can still report a write error, and such a file
    // must not get the final name.
    if (int error = fd_.Close(); error != 0)
        Fail(error);
    if (!inPlace_ && ::rename(TemporaryName().c_str(), name_.c_str()) != 0)
        Fail(errno);
}

void GrowingFile::Abandon() {
    if (!fd_.is_open())
        return;
    fd_.Close();
    ::unlink(TemporaryName().c_str());
}

// The errno arrives by value, since the close and unlink below may overwrite it.
void GrowingFile::Fail(int errnoValue) {
    if (fd_.is_open())
        fd_.Close();
    ::unlink(TemporaryName().c_str());
    ThrowInOutError(errnoValue, name_);
}

}  // namespace quendrel
