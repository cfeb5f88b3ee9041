// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BatchRunner.h"

#include <sys/wait.h>

#include <cstdlib>

namespace quendrel::testing {

std::filesystem::path BatchRunnerPath() {
    // canonical resolves the link to the running test program, so the answer does not depend on
    // the current folder; build/tests/x gives build/tests, then build.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
           "quendrel-run";
}

std::string ShellQuoted(const std::string& name) {
    // Built by appending: GCC 12's optimiser warns (-Wrestrict) inside
    // std::string for "literal" + string.
    std::string quoted(1, '\'');
    quoted += name;
    quoted += '\'';
    return quoted;
}

ProgramOutcome RunBatchRunner(const std::string& arguments, const TempFolder& folder,
                              const std::string& prefix) {
    // The prefix goes in unquoted, so it must bring its own separator, as in "ulimit -t 5; ".
    std::string command = prefix;
    command += ShellQuoted(BatchRunnerPath().string());
    command += " ";
    command += arguments;
    command += " >";
    command += ShellQuoted(folder.File("stdout"));
    command += " 2>";
    command += ShellQuoted(folder.File("stderr"));
    const int status = std::system(command.c_str());
    // system gives a wait status, not an exit code; -1 stands for a shell that did not start or
    // did not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(folder.File("stdout")),
            ReadWholeFile(folder.File("stderr"))};
}

}  // namespace quendrel::testing
