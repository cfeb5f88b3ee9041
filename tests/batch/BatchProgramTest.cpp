// The real quendrel-run program, started as a user would start it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch/BatchRun.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

using testing::TempFolder;

// The program sits at the top of the build folder, the tests one folder down.
std::filesystem::path Program() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
           "quendrel-run";
}

struct Outcome {
    int exitCode;
    std::string out, err;
};

class BatchProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Program()))
            << Program() << " is missing: build the quendrel-run target";
    }

    // Runs the program with the arguments (single-quoted for the shell).
    Outcome Run(const std::string& arguments) {
        const std::string command = "'" + Program().string() + "' " + arguments + " >'" +
                                    folder.File("stdout") + "' 2>'" + folder.File("stderr") + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                testing::ReadWholeFile(folder.File("stdout")),
                testing::ReadWholeFile(folder.File("stderr"))};
    }

    TempFolder folder;
    std::string lattice = (testing::ModelsDir() / "lattice60.var").string();
    std::string out = folder.File("out.var");
};

TEST_F(BatchProgram, WritesWhatTheStepsInProcessMake) {
    const Outcome outcome =
        Run("'" + lattice + "' --steps 4 --cool --taoscope --out '" + out + "'");

    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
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
    PackModelRecord();
    EXPECT_TRUE(testing::ReadWholeFile(out) == std::string(ModelRecord.begin(), ModelRecord.end()));
}

TEST_F(BatchProgram, BadCommandLineShowsTheUsage) {
    const Outcome outcome = Run("'" + lattice + "' --steps ten --out '" + out + "'");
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
    EXPECT_EQ(outcome.out, "quendrel-run (Quendrel) 1.1\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(BatchProgram, SetValuesAreThoseOfTheRun) {
    const Outcome outcome =
        Run("'" + lattice + "' --set A3=0.5 --set dt=2E-3 --steps 4 --out '" + out + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;

    BatchOptions options;
    options.model = lattice;
    options.settings = {{"A3", 0.5L}, {"dt", 0.002L}};
    LoadStartState(options);
    for (int step = 0; step < 4; ++step)
        AdvanceOneStep();
    PackModelRecord();
    EXPECT_TRUE(testing::ReadWholeFile(out) == std::string(ModelRecord.begin(), ModelRecord.end()));
}

TEST_F(BatchProgram, MissingModelFails) {
    const Outcome outcome = Run("'" + folder.File("none.var") + "' --steps 1 --out '" + out + "'");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err,
              "quendrel-run: cannot read " + folder.File("none.var") + ": File not found\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(BatchProgram, FloatingPointErrorNamesTheStepAndWritesNothing) {
    ResetGlobalState();
    TaonCount = 60;
    TimeStep = 0.001L;
    A3 = 1, B3 = 0.3L, C3 = 0.671L, D3 = 1.2L;
    IsGravon[1] = IsGravon[2] = 1;  // both at the origin
    PackModelRecord();
    WriteModelFile(folder.File("model.var"));

    const Outcome outcome =
        Run("'" + folder.File("model.var") + "' --steps 10 --out '" + out + "'");

    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err,
              "quendrel-run: Floating point division by zero at step 1; nothing written\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace quendrel::batch
