// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file opened for reading only, read in full blocks, with every step checked.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/FileDescriptor.h"

namespace quendrel {

// Whether a read interrupted by a signal is tried again (the default), or
// fails with EINTR: a program whose signals ask it to stop turns this off, so
// that a read waiting on a device ends when the signal comes.
void RetryInterruptedReads(bool retry);

class ReadableFile {
  public:
    // The quiet probe: the opened file, or nothing when it cannot be opened.
    // Only files and character devices open: a folder, a pipe or a socket
    // counts as a file that cannot be opened. Opening never waits.
    static std::optional<ReadableFile> TryOpen(const std::string& name);
    // Opens the file or throws InOutError.
    static ReadableFile Open(const std::string& name);

    // Fills buffer from the current position; fewer bytes only at the end of
    // the file. Returns the number read. Throws InOutError.
    std::size_t Read(std::span<std::uint8_t> buffer);
    // Everything from the current position to the end, but no more than limit
    // bytes. Throws InOutError.
    std::string ReadToEnd(std::size_t limit = SIZE_MAX);
    // Closes the file. Throws InOutError.
    void Close();

  private:
    ReadableFile(std::string name, FileDescriptor fd)
        : name_(std::move(name)), fd_(std::move(fd)) {}
    // The opened file, or the errno of the failed open.
    static int OpenOrError(const std::string& name, FileDescriptor& fd);

    std::string name_;
    FileDescriptor fd_;
};

}  // namespace quendrel
