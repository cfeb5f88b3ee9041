// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for the tests of the files subsystem: faults that hold even for a
// privileged user, and checks of the errors they raise.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "support/TestSupport.h"

namespace quendrel::testing {

// Lowers the soft limit of a resource for the life of the object.
class ScopedResourceLimit {
  public:
    ScopedResourceLimit(int resource, rlim_t softLimit);
    ~ScopedResourceLimit();
    ScopedResourceLimit(const ScopedResourceLimit&) = delete;
    ScopedResourceLimit& operator=(const ScopedResourceLimit&) = delete;

  private:
    int resource_;
    rlimit saved_{};
};

// Limits the size of files this process writes: a write beyond it fails with
// EFBIG instead of stopping the process.
class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(rlim_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    ScopedResourceLimit limit_;
    void (*savedHandler_)(int);
};

// Runs check in a child process and returns its outcome; a child that does not
// finish within timeoutSeconds is stopped and the outcome says so.
std::string RunInChild(const std::function<std::string()>& check, unsigned timeoutSeconds = 30);

// Runs check in a child process in which folder is a small file system of
// its own (a tmpfs of a few pages, in a mount namespace) that check may fill.
std::string RunOnOwnSmallDisk(const std::filesystem::path& folder,
                              const std::function<std::string()>& check);

// Fills the file system of folder with the file "filler" until no byte more
// fits; empty when it did, otherwise what went wrong.
std::string FillDisk(const std::filesystem::path& folder);

// Runs check as an unprivileged user so that permission bits count: in a
// child process as "nobody" when this process is privileged, here otherwise.
// folder is handed to that user first. Returns what check returns: empty when
// all held, otherwise what went wrong; "SKIP: ..." asks to skip the test.
std::string RunUnprivileged(const std::filesystem::path& folder,
                            const std::function<std::string()>& check);

// Reports the outcome of RunUnprivileged to the current test.
#define EXPECT_UNPRIVILEGED_OK(message)         \
    do {                                        \
        const std::string outcome_ = (message); \
        if (outcome_.rfind("SKIP: ", 0) == 0)   \
            GTEST_SKIP() << outcome_;           \
        EXPECT_EQ(outcome_, "");                \
    } while (false)

// The code and text of the InOutError that action throws, or (-1, what it did
// instead).
std::pair<int, std::string> InOutErrorOf(const std::function<void()>& action);

// The permission bits of a file.
unsigned PermissionsOf(const std::filesystem::path& file);

}  // namespace quendrel::testing
