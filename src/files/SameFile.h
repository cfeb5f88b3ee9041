// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether two names stand for one file, so that a file written along a run
// never replaces the run's input or another of its outputs.

#include <string>

namespace quendrel {

// Where both names exist: whether they are the same file (device and inode),
// whatever links or folders lead to it. Otherwise: whether they are the same
// absolute path once "." and ".." are resolved and the links of its existing
// folders followed.
bool NameTheSameFile(const std::string& first, const std::string& second);

}  // namespace quendrel
