#pragma once

// Writing a whole file so that a failure never leaves it half written.

#include <string>
#include <string_view>

namespace quendrel {

// Makes bytes the whole content of the named file. The bytes go to a
// temporary file in the same folder that replaces the file only once it is
// complete, so a failed write keeps the previous file whole. The replaced
// file's permissions stay; a symbolic link is written through to its target.
// A file that cannot be opened for writing is refused as before ("File access
// denied"). Where no temporary file can be made (a folder without write
// access) and for devices and pipes, the file is written in place.
// Throws InOutError.
void ReplaceFileContents(const std::string& name, std::string_view bytes);

}  // namespace quendrel
