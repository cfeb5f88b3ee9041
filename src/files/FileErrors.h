#pragma once

// The input/output errors of file steps, with the system's texts:
// 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
// 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full",
// any other code "I/O error <code>".

#include <string>

namespace quendrel {

// The error code and text for an errno value of a failed step on path.
[[noreturn]] void ThrowInOutError(int errnoValue, const std::string& path);

// A read that ended before a whole record or line was read.
[[noreturn]] void ThrowReadBeyondEnd();

}  // namespace quendrel
