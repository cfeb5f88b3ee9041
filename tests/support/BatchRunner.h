// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real quendrel-run program, started through the shell as a user would
// start it, its output caught in files of a test's folder.

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace quendrel::testing {

// The program sits at the top of the build folder, the test programs one
// folder down.
std::filesystem::path BatchRunnerPath();

// A name in single quotes for the shell.
std::string ShellQuoted(const std::string& name);

struct ProgramOutcome {
    int exitCode;
    std::string out, err;
};

// Runs quendrel-run with the arguments (quoted by the caller), its standard
// output and error written to files of folder. A shell prefix (such as a
// ulimit) runs before the program.
ProgramOutcome RunBatchRunner(const std::string& arguments, const TempFolder& folder,
                              const std::string& prefix = "");

}  // namespace quendrel::testing
