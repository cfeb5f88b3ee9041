// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input/output errors of file steps, with the system's texts:
// 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
// 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full",
// any other code "I/O error <code>".

#include <string>
#include <utility>

#include "model/Errors.h"

namespace quendrel {

// The code of "File access denied".
inline constexpr int kFileAccessDenied = 5;

// An input/output error of a step on a named file.
class FileInOutError : public InOutError {
  public:
    FileInOutError(int code, const std::string& text, std::string file)
        : InOutError(code, text), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// The error for an errno value of a failed step on path, naming path as its
// file. ENOENT names a missing file when its folder exists and an invalid
// name otherwise.
FileInOutError InOutErrorFor(int errnoValue, const std::string& path);

// The error code and text for an errno value of a failed step on path.
[[noreturn]] void ThrowInOutError(int errnoValue, const std::string& path);

// A read that ended before a whole record or line was read.
[[noreturn]] void ThrowReadBeyondEnd();

}  // namespace quendrel
