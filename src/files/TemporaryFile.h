// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The temporary file a save writes before it replaces its target.
//
// Where the system allows it the file has no name until it is complete
// (O_TMPFILE), so that a process killed while writing leaves nothing behind.
// Otherwise, and for the moment between naming and replacing, it is named
// ".quendrel-HOST-PID-N.tmp": the host name and the process id tell whose it
// is, so that leftovers of a process that no longer exists on this host can
// be cleared, and a shared folder never loses another machine's file.

#include <string>

#include "files/FileDescriptor.h"

namespace quendrel {

class TemporaryFile {
  public:
    // A new, empty temporary file in folder, or the errno when none can be
    // made there.
    static int Create(const std::string& folder, TemporaryFile& file);

    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;

    int fd() const { return fd_.get(); }
    // Makes the complete file the file target, closing it; 0 or the errno.
    // The file is removed again when this fails.
    int MoveOver(const std::string& target);

  private:
    int GiveName();

    std::string folder_;
    std::string name_;  // empty while the file has none
    FileDescriptor fd_;
};

// The name of a temporary file of this process on this host, number n.
std::string TemporaryFileName(unsigned n);

// What the temporary name of a file this process writes piece by piece adds
// to its name: ".quendrel-HOST-PID.part" (GrowingFile.h).
std::string PartFileSuffix();

// Removes the temporary files in folder, and the ".part" files of files
// written piece by piece, left by processes of this host that no longer
// exist. Quiet: a file that cannot be removed stays.
void ClearLeftoverTemporaryFiles(const std::string& folder);

}  // namespace quendrel
