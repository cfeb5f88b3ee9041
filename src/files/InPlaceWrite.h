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
void WriteRegularFileInPlace(const std::string& path, std::string_view bytes);

}  // namespace quendrel
