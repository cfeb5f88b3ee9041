// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing a file's new content over its old one, for the targets that cannot
// be replaced by another file: devices, and a file in a folder where no new
// file can be made.

#include <string>
#include <string_view>

namespace quendrel {

// Writes bytes over a device from its start; nothing is ever cut off a
// device. Throws InOutError ("Disk full" for a device that takes nothing).
void WriteDeviceInPlace(const std::string& path, std::string_view bytes);

// Writes bytes over an existing regular file without emptying it first and
// cuts it to their length only at the end. When a write fails, the previous
// bytes are put back and the file gets its previous length again before the
// error is thrown. Throws InOutError.
//
// What this cannot help: the previous bytes are kept in memory only (there is
// no room for a copy beside the file), so a process killed while writing
// leaves the new bytes written so far over the start of the old ones, at the
// old length or longer, never an empty or shortened file (a model file, of
// fixed size, stays whole in size but mixes new and old values). A power cut
// before the final fsync may leave any mix of old and new blocks the system
// had written back, and the old or the new length. A file its user may write
// but not read gets no copy, so a failed write there is not undone.
void WriteRegularFileInPlace(const std::string& path, std::string_view bytes);

}  // namespace quendrel
