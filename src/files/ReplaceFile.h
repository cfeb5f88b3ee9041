// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing a whole file so that a failure never leaves it half written.

#include <string>
#include <string_view>

namespace quendrel {

// Makes bytes the whole content of the named file. The bytes go to a
// temporary file in the same folder (see TemporaryFile.h) that replaces the
// file only once it is complete, so a failed write keeps the previous file
// whole. The replaced file's permissions stay; a symbolic link is written
// through to its target. Leftover temporary files of processes that no longer
// exist are cleared from the folder first.
//
// A file that cannot be opened for writing is refused ("File access denied"),
// and so is a pipe, which would wait for a reader for ever. A device is
// written in place and never replaced. Where no temporary file can be made
// (a folder without write access) an existing file is written in place: its
// previous bytes are put back when that fails (see InPlaceWrite.h).
// Throws InOutError.
void ReplaceFileContents(const std::string& name, std::string_view bytes);

// Throws the InOutError ReplaceFileContents would throw for a name it cannot
// write at all (a folder, a pipe, a file or a folder without write access, a
// missing folder), before a long computation makes the bytes. Writes nothing.
void CheckReplaceable(const std::string& name);

}  // namespace quendrel
