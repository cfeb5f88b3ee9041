// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TestSeam.h"

#include <memory>

namespace quendrel::platform {

namespace {
// Holds at most one test seam in a function-local static; installing again replaces the previous
// seam, so pointers and references to it end there.
std::unique_ptr<TestSeam>& InstalledSeam() {
    static std::unique_ptr<TestSeam> seam;
    return seam;
}
}  // namespace

TestSeam& InstallTestSeam() {
    InstalledSeam() = std::make_unique<TestSeam>();
    return *InstalledSeam();
}

void RemoveTestSeam() {
    InstalledSeam().reset();
}

TestSeam* ActiveTestSeam() {
    return InstalledSeam().get();
}

}  // namespace quendrel::platform
