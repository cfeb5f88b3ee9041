// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole reads and writes at a position of an open file, every step checked.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace quendrel {

// Writes all bytes at offset; 0 on success, otherwise the errno of the
// failure (ENOSPC for a write that takes nothing).
int WriteAllAt(int fd, std::string_view bytes, off_t offset);

// Writes all bytes at the current position; 0 or the errno.
int WriteAll(int fd, std::string_view bytes);

// Reads the whole file from its start into content; 0 or the errno.
int ReadAllFromStart(int fd, std::string& content);

}  // namespace quendrel
