// SPDX-License-Identifier: GPL-3.0-or-later
// The real quendrel-run program, started as a user would start it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "model/Global.h"
#include "session/Session.h"
#include "support/BatchRunner.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

using testing::TempFolder;

using testing::ShellQuoted;
using Outcome = testing::ProgramOutcome;

// Starts the built program as a separate process and checks its exit code, its two output streams
// and the files it leaves. Where the resulting model matters, the same run is repeated inside the
// test through the global model state: LoadStartState, then AdvanceOneStep for the steps, then
// PackModelRecord, after which ModelRecord must equal the written file byte for byte. The codes
// expected are 0 for success, 1 for a failed run, 2 for a usage error, 3 when values are not
// numbers, and 128 plus the signal number for a stopped run. The signal tests fork the process
// themselves and follow it through /proc, so they depend on Linux.
class BatchProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so an unbuilt program gives
        // this one message instead of a string of misleading ones.
        ASSERT_TRUE(std::filesystem::exists(testing::BatchRunnerPath()))
            << testing::BatchRunnerPath() << " is missing: build the quendrel-run target";
    }

    // Runs the program with the arguments (single-quoted for the shell).
    // A shell prefix (such as a ulimit) runs before the program.
    Outcome Run(const std::string& arguments, const std::string& prefix = "") {
        // The output streams are captured in files named stdout and stderr in the same folder,
        // which is why the folder listings expected below contain them.
        return testing::RunBatchRunner(arguments, folder, prefix);
    }

    // Declared before out, whose initializer uses it; members are initialized in the order of
    // declaration.
    TempFolder folder;
    std::string lattice = (testing::ModelsDir() / "lattice60.var").string();
    std::string out = folder.File("out.var");
};

TEST_F(BatchProgram, WritesWhatTheStepsInProcessMake) {
    const Outcome outcome =
        Run(ShellQuoted(lattice) + " --steps 4 --cool --taoscope --out " + ShellQuoted(out));

    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    // The time and the speed differ from run to run, so only the fixed words around them are
    // looked for.
    EXPECT_NE(outcome.out.find("4 steps in "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find(" steps per second"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err, "");

    BatchOptions options;
    options.model = lattice;
    options.steps = 4;
    options.cool = options.taoscope = true;
    LoadStartState(options);
    for (int step = 0; step < 4; ++step)
        AdvanceOneStep();
    // The steps change the global variables; the record compared below holds them only after this
    // call.
    PackModelRecord();
    // EXPECT_TRUE of a comparison, because EXPECT_EQ would print both binary records on a failure.
    EXPECT_TRUE(testing::ReadWholeFile(out) == std::string(ModelRecord.begin(), ModelRecord.end()));
}

TEST_F(BatchProgram, BadCommandLineShowsTheUsage) {
    const Outcome outcome = Run(ShellQuoted(lattice) + " --steps ten --out " + ShellQuoted(out));
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err,
              "quendrel-run: 'ten' is not a valid number of steps\n"
              "Try 'quendrel-run --help' for more information.\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(BatchProgram, HelpShowsTheUsage) {
    const Outcome outcome = Run("--help");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, kUsage);
    // rfind with position 0 can match only at the start of the text, so a result of 0 means
    // "begins with".
    EXPECT_EQ(
        outcome.out.rfind("Usage: quendrel-run [OPTION]... MODEL.var --steps N --out OUT.var\n", 0),
        0u)
        << outcome.out;
    EXPECT_NE(outcome.out.find("      --set NAME=VALUE "), std::string::npos);
    EXPECT_NE(outcome.out.find("      --version          output version information and exit\n"),
              std::string::npos);
}

TEST_F(BatchProgram, VersionComesFromTheProject) {
    const Outcome outcome = Run("--version");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out,
              "quendrel-run (Quendrel) 1.2\n"
              "Copyright (C) 2026 Quendrel developers\n"
              "License GPLv3+: GNU GPL version 3 or later "
              "<https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(BatchProgram, SetValuesAreThoseOfTheRun) {
    const Outcome outcome =
        Run("'" + lattice + "' --set A3=0.5 --set dt=2E-3 --steps 4 --out '" + out + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;

    BatchOptions options;
    options.model = lattice;
    // The L suffix matters for dt: 0.002 has no exact binary form, so a double would differ from
    // the extended value in its last bits and the records would not match. 0.5 is exact in either
    // type.
    options.settings = {{"A3", 0.5L}, {"dt", 0.002L}};
    LoadStartState(options);
    for (int step = 0; step < 4; ++step)
        AdvanceOneStep();
    PackModelRecord();
    EXPECT_TRUE(testing::ReadWholeFile(out) == std::string(ModelRecord.begin(), ModelRecord.end()));
}

TEST_F(BatchProgram, MissingModelFails) {
    const Outcome outcome =
        Run(ShellQuoted(folder.File("none.var")) + " --steps 1 --out " + ShellQuoted(out));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, std::string("quendrel-run: cannot read ") + folder.File("none.var") +
                               ": File not found\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A pipe is refused at once instead of waiting for a writer (the timeout
// only ends a program that would wait).
TEST_F(BatchProgram, APipeAsTheModelIsRefusedWithoutWaiting) {
    const std::string pipe = folder.File("pipe.var");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const Outcome outcome =
        Run(ShellQuoted(pipe) + " --steps 1 --out " + ShellQuoted(out), "timeout 60 ");
    // timeout reports a program it had to end with 124, so a program that waited would fail this
    // check.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "quendrel-run: cannot read " + pipe + ": File access denied\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A record over the model (here under another name, a hard link to it) or
// over the result is refused before anything is read or written.
TEST_F(BatchProgram, ARecordOverTheModelOrTheResultIsAUsageErrorAndWritesNothing) {
    // Works on a copy, so that a program that did overwrite its model would not damage the lattice
    // the other tests read.
    const std::string model = folder.File("m.var");
    std::filesystem::copy_file(lattice, model);
    std::filesystem::create_hard_link(model, folder.File("link.var"));
    const std::string before = testing::ReadWholeFile(model);
    // The last of the four cases differs from the others: there the two records name the same
    // file, x.dat, and neither touches the model or the result.
    for (const std::string& records :
         {"--energy " + ShellQuoted(folder.File("link.var")), "--trajectory " + ShellQuoted(model),
          "--energy " + ShellQuoted(out),
          "--energy " + ShellQuoted(folder.File("x.dat")) + " --trajectory " +
              ShellQuoted(folder.File("x.dat"))}) {
        const Outcome outcome =
            Run(ShellQuoted(model) + " --steps 2 --out " + ShellQuoted(out) + " " + records);
        EXPECT_EQ(outcome.exitCode, 2) << records;
        EXPECT_EQ(testing::ReadWholeFile(model), before) << records;
        // Neither out.var nor x.dat may appear, so even an empty file created before the refusal
        // would fail the test.
        EXPECT_EQ(testing::FolderEntries(folder.path()),
                  (std::vector<std::string>{"link.var", "m.var", "stderr", "stdout"}))
            << records;
    }
}

TEST_F(BatchProgram, FloatingPointErrorNamesTheStepAndWritesNothing) {
    ResetGlobalState();
    TaonCount = 60;
    TimeStep = 0.001L;
    A3 = 1, B3 = 0.3L, C3 = 0.671L, D3 = 1.2L;
    IsGravon[1] = IsGravon[2] = 1;  // both at the origin
    // WriteModelFile writes the packed record, so the globals set above have to be packed first.
    PackModelRecord();
    WriteModelFile(folder.File("model.var"));

    const Outcome outcome =
        Run(ShellQuoted(folder.File("model.var")) + " --steps 10 --out " + ShellQuoted(out));

    EXPECT_EQ(outcome.exitCode, 1);
    // Steps are counted from 1: the two points have distance zero at the start, so the very first
    // step already fails.
    EXPECT_EQ(outcome.err,
              "quendrel-run: Floating point division by zero at step 1; nothing written\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(BatchProgram, ARepeatedOptionIsAUsageError) {
    const Outcome outcome = Run("'" + lattice + "' --steps 10 --steps 20 --out '" + out + "'");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err.rfind(
                  "quendrel-run: --steps is given more than once\nTry 'quendrel-run --help'", 0),
              0u)
        << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(BatchProgram, AFileSizeLimitIsReportedAsAFullDiskAndLeavesNothing) {
    // The older file shows that a failed write leaves an existing result as it was. The listing at
    // the end shows that no partial file stays beside it.
    testing::WriteWholeFile(out, "an older file");
    // The limit is one block, 512 or 1024 bytes depending on the shell, and the model record is
    // larger. Going over it raises SIGXFSZ, which by default kills the process, so exit code 1
    // with a message shows that the program got the error from the write itself.
    const Outcome outcome = Run("'" + lattice + "' --steps 2 --out '" + out + "'", "ulimit -f 1; ");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "quendrel-run: cannot write " + out + ": Disk full\n");
    EXPECT_EQ(testing::ReadWholeFile(out), "an older file");
    EXPECT_EQ(testing::FolderEntries(folder.path()),
              (std::vector<std::string>{"out.var", "stderr", "stdout"}));
}

TEST_F(BatchProgram, ValuesThatAreNotNumbersAreWarnedOfAndEndWithExitCode3) {
    session::OpenModelFile(lattice, session::StartFrom::StartState);
    // One value of either sign bit, since a NaN can carry both. These two are the "2 of 360" in
    // the first warning: 60 points with three coordinates and three velocities give 360.
    PosY[7] = std::numeric_limits<Extended>::quiet_NaN();
    VelZ[9] = -std::numeric_limits<Extended>::quiet_NaN();
    PackModelRecord();
    WriteModelFile(folder.File("nan.var"));

    const Outcome outcome =
        Run(ShellQuoted(folder.File("nan.var")) + " --steps 2 --out " + ShellQuoted(out));

    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_EQ(outcome.err,
              "quendrel-run: warning: 2 of 360 positions and velocities of the model read are not "
              "numbers\n"
              "quendrel-run: warning: 336 of 360 positions and velocities of the result are not "
              "numbers\n");
    // The result is written in full despite exit code 3; its contents are not compared.
    EXPECT_EQ(testing::ReadWholeFile(out).size(), kModelRecordSize);
}

// Law parameters that are not numbers are named, and the run is as fast as
// any (the benchmark measures that).
TEST_F(BatchProgram, LawParametersThatAreNotNumbersAreNamed) {
    session::OpenModelFile(lattice, session::StartFrom::StartState);
    A3 = std::numeric_limits<Extended>::quiet_NaN();
    D3 = -std::numeric_limits<Extended>::quiet_NaN();
    PackModelRecord();
    WriteModelFile(folder.File("nan.var"));

    const Outcome outcome =
        Run(ShellQuoted(folder.File("nan.var")) + " --steps 2 --out " + ShellQuoted(out));

    EXPECT_EQ(outcome.exitCode, 3);
    // The positions and velocities read are still numbers here, so no warning about the model read
    // comes first, unlike in the test above.
    EXPECT_EQ(outcome.err,
              "quendrel-run: warning: 336 of 360 positions and velocities of the result are not "
              "numbers\n"
              "quendrel-run: warning: the parameters A3 and D3 of the model run are not numbers\n");
}

// Whether process pid, the program itself, has a handler for signal; waits up
// to 30 s for it.
bool AnswersSignal(pid_t pid, int signal) {
    const std::string proc = "/proc/" + std::to_string(pid);
    // 300 attempts with a pause of 0.1 s make up the 30 s.
    for (int attempt = 0; attempt < 300; ++attempt) {
        std::error_code error;
        // After the fork the process is first a copy of the test, then the shell, then the
        // program. Handlers found before the last change would be those of another program, so the
        // mask counts only once the exe link names the runner. A link that cannot be read gives an
        // empty path, which does not match.
        const bool isProgram = std::filesystem::read_symlink(proc + "/exe", error) ==
                               std::filesystem::canonical(testing::BatchRunnerPath());
        std::ifstream status(proc + "/status");
        std::string line;
        while (isProgram && std::getline(status, line)) {
            // SigCgt is a hexadecimal mask of the caught signals with signal n at bit n - 1:
            // SIGINT, 2, is bit 1 (mask 2), and SIGTERM, 15, is bit 14 (mask 4000). The 7 skips
            // the label, and stoull skips the blank space after it.
            if (line.rfind("SigCgt:", 0) == 0 &&
                (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0)
                return true;
        }
        usleep(100000);
    }
    return false;
}

struct StopCase {
    int signal;
    const char* name;
    // 128 plus the signal number, as shells report it: 2 gives 130, 15 gives 143 and 1 gives 129.
    int exitCode;
};

class BatchProgramStops : public BatchProgram, public ::testing::WithParamInterface<StopCase> {
  protected:
    // Starts command, sends the case's signal once the program is under way
    // and waits for it to end; its wait status.
    int StoppedWhileUnderWay(const std::string& command) const {
        const pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            return -1;
        }
        if (child == 0) {
            // The commands passed in begin with exec, so the shell is replaced by the program
            // under the same process id. Without that, the signal would go to the shell and the
            // exe check in AnswersSignal would not succeed.
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only if the shell could not be started. _exit leaves out the exit handlers
            // and buffered output that the child copied from the test process.
            _exit(127);
        }
        // Not fatal, so that the child is still signalled and waited for below.
        EXPECT_TRUE(AnswersSignal(child, GetParam().signal)) << "the program never took the signal";
        usleep(300000);  // some steps or iterations
        kill(child, GetParam().signal);
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
};

// Starts a long run, sends the signal once it is under way and waits for the
// program to end.
TEST_P(BatchProgramStops, AfterTheCurrentStepWithTheStateWritten) {
    // The step count is far beyond what can finish before the signal. stderr is redirected here
    // because Run is not used, and stdout is not captured, so the listing at the end has no stdout
    // file.
    const std::string command = "exec '" + testing::BatchRunnerPath().string() + "' '" + lattice +
                                "' --steps 999999999 --out '" + out + "' 2>'" +
                                folder.File("stderr") + "'";
    const int status = StoppedWhileUnderWay(command);
    // The program has to catch the signal and exit by itself; a process killed by the signal would
    // not count as exited.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);

    const std::string err = testing::ReadWholeFile(folder.File("stderr"));
    const std::string prefix =
        std::string("quendrel-run: stopped by ") + GetParam().name + " after step ";
    ASSERT_EQ(err.rfind(prefix, 0), 0u) << err;
    // How many steps were done depends on the machine, so the number is taken from the message.
    // stoll stops at the semicolon after it, and the replay below makes just as many steps.
    const long long steps = std::stoll(err.substr(prefix.size()));
    EXPECT_EQ(err,
              prefix + std::to_string(steps) + "; the state reached is written to " + out + "\n");
    // The state written is that of the steps done.
    BatchOptions options;
    options.model = lattice;
    LoadStartState(options);
    for (long long step = 0; step < steps; ++step)
        AdvanceOneStep();
    PackModelRecord();
    EXPECT_TRUE(testing::ReadWholeFile(out) == std::string(ModelRecord.begin(), ModelRecord.end()));
    EXPECT_EQ(testing::FolderEntries(folder.path()),
              (std::vector<std::string>{"out.var", "stderr"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, BatchProgramStops,
                         ::testing::Values(StopCase{SIGINT, "SIGINT", 130},
                                           StopCase{SIGTERM, "SIGTERM", 143},
                                           StopCase{SIGHUP, "SIGHUP", 129}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts Relax of the lattice, sends the signal once it is under way: Relax
// ends at its next force evaluation, the best point reached is written, and
// the program ends as a stopped run does.
TEST_P(BatchProgramStops, RelaxWithTheBestPointWritten) {
    const std::string command = "exec '" + testing::BatchRunnerPath().string() + "' '" + lattice +
                                "' --relax --out '" + out + "' 2>'" + folder.File("stderr") +
                                "' >/dev/null";
    const int status = StoppedWhileUnderWay(command);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);

    const std::string err = testing::ReadWholeFile(folder.File("stderr"));
    const std::string prefix =
        std::string("quendrel-run: stopped by ") + GetParam().name + " after ";
    const std::string suffix =
        " iterations of Relax; the best point reached is written to " + out + "\n";
    EXPECT_EQ(err.rfind(prefix, 0), 0u) << err;
    // The size check demands something in front of the suffix, so the suffix cannot be the whole
    // message.
    EXPECT_TRUE(err.size() > suffix.size() && err.ends_with(suffix)) << err;
    // A whole model, moved from where it started.
    const std::string written = testing::ReadWholeFile(out);
    EXPECT_EQ(written.size(), ModelRecord.size());
    EXPECT_NE(written, testing::ReadWholeFile(lattice));
}

// Whether process pid has name open; waits up to 30 s for it.
bool HasOpen(pid_t pid, const std::string& name) {
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (int attempt = 0; attempt < 300; ++attempt) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
            // The entries of the fd folder are links to the open files, so name has to be the full
            // path as the kernel gives it, such as /dev/pts/3.
            if (std::filesystem::read_symlink(entry.path(), error) == name)
                return true;
        }
        usleep(100000);
    }
    return false;
}

// The exit status of pid once it ends, or -1 when it has not ended within
// 30 s (it is then killed).
int ExitStatusWithin30s(pid_t pid) {
    int status = 0;
    for (int attempt = 0; attempt < 300; ++attempt) {
        // With WNOHANG waitpid returns 0 while the process still runs. An end by a signal also
        // gives -1, which no real exit status can equal.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(100000);
    }
    kill(pid, SIGKILL);
    // Collects the killed process, so that it does not stay behind as a zombie.
    waitpid(pid, &status, 0);
    return -1;
}

// A model named by a terminal that nobody types into: the read waits until
// the signal ends it, and the run ends as a stopped one, writing nothing.
TEST_P(BatchProgramStops, WhileTheReadWaitsOnADevice) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test. The
    // other end can be opened only after grantpt and unlockpt.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string device = ptsname(terminal);
    const std::string command = "exec '" + testing::BatchRunnerPath().string() + "' '" + device +
                                "' --steps 5 --out '" + out + "' 2>'" + folder.File("stderr") + "'";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The handler must be installed and the device open before the signal goes out, or it would
    // hit an earlier phase of the run. The result is only stored, because a fatal assertion here
    // would leave the child running and the terminal open.
    const bool reading = AnswersSignal(child, GetParam().signal) && HasOpen(child, device);
    kill(child, GetParam().signal);
    const int exitCode = ExitStatusWithin30s(child);
    // Closed after the child has ended: closing this end earlier would hang up the terminal, and
    // the read could then end for that reason instead of the signal.
    close(terminal);
    ASSERT_TRUE(reading) << "the program never opened " << device;
    EXPECT_EQ(exitCode, GetParam().exitCode);
    EXPECT_EQ(testing::ReadWholeFile(folder.File("stderr")),
              std::string("quendrel-run: stopped by ") + GetParam().name + " while reading " +
                  device + "; nothing written\n");
    EXPECT_EQ(testing::FolderEntries(folder.path()), (std::vector<std::string>{"stderr"}));
}

}  // namespace
}  // namespace quendrel::batch
