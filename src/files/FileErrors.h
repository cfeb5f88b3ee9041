// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input/output errors of file steps, with the system's texts:
// 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
// 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full",
// any other code "I/O error <code>".

#include <string>

#include "model/Errors.h"

namespace quendrel {

// The error for an errno value of a failed step on path. ENOENT names a
// missing file when its folder exists and an invalid name otherwise.
InOutError InOutErrorFor(int errnoValue, const std::string& path);

// The error code and text for an errno value of a failed step on path.
[[noreturn]] void ThrowInOutError(int errnoValue, const std::string& path);

// A read that ended before a whole record or line was read.
[[noreturn]] void ThrowReadBeyondEnd();

}  // namespace quendrel
