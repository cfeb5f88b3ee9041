// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes a temporary folder the current folder for the life of the object, so
// that a relative name a test provokes lands there and not in the repository.

#include <filesystem>

#include "support/TestSupport.h"

namespace quendrel::testing {

class ScopedCurrentFolder {
  public:
    ScopedCurrentFolder() : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.path());
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(saved_); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

  private:
    TempFolder folder_;
    std::filesystem::path saved_;
};

}  // namespace quendrel::testing
