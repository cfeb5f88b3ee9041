// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file written piece by piece while a run goes on: under a temporary name
// beside it (the name plus ".quendrel-HOST-PID.part"), which becomes its name
// only when it is complete, so that an interrupted recording never passes for
// a whole one. The temporary files of processes that ended without finishing
// are cleared as those of the writer are (TemporaryFile.h). A name too long
// for the temporary ending is written in place.

#include <string>
#include <string_view>

#include "files/FileDescriptor.h"

namespace quendrel {

class GrowingFile {
  public:
    // Creates (or empties) the temporary file of name. Throws InOutError.
    explicit GrowingFile(std::string name);
    // Removes the temporary file of a file neither finished nor abandoned.
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Adds bytes at the end. Throws InOutError ("Disk full" ...); the file
    // is then abandoned.
    void Append(std::string_view bytes);

    // Closes the temporary file and gives it its name, replacing a file of
    // that name. Throws InOutError; the file is then abandoned.
    void Finish();

    // Closes and removes the temporary file; nothing raises.
    void Abandon();

    const std::string& name() const { return name_; }
    // The name the file has until it is finished.
    std::string TemporaryName() const;
    bool open() const { return fd_.is_open(); }

  private:
    [[noreturn]] void Fail(int errnoValue);

    std::string name_;
    bool inPlace_ = false;
    FileDescriptor fd_;
};

}  // namespace quendrel
