// SPDX-License-Identifier: GPL-3.0-or-later
// quendrel-run --relax and --modes, the real program started as a user would.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "batch/BatchArguments.h"
#include "files/ModelFile.h"
#include "model/Global.h"
#include "session/Session.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

using testing::TempFolder;

std::filesystem::path Program() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
           "quendrel-run";
}

struct Outcome {
    int exitCode;
    std::string out, err;
};

class BatchRelax : public ::testing::Test {
  protected:
    Outcome Run(const std::string& arguments) {
        std::string command = Q(Program().string());
        command += " ";
        command += arguments;
        command += " >";
        command += Q(folder.File("stdout"));
        command += " 2>";
        command += Q(folder.File("stderr"));
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                testing::ReadWholeFile(folder.File("stdout")),
                testing::ReadWholeFile(folder.File("stderr"))};
    }
    // Single-quoted for the shell, built by appending (GCC 12 warns with
    // -Wrestrict inside std::string for "literal" + string).
    static std::string Q(const std::string& name) {
        std::string quoted(1, '\'');
        quoted += name;
        quoted += '\'';
        return quoted;
    }

    TempFolder folder;
    std::string lattice = (testing::ModelsDir() / "lattice60.var").string();
    std::string out = folder.File("out.var");
    std::string modes = folder.File("modes.csv");
};

TEST_F(BatchRelax, ConvergesTheSameBitForBit) {
    const std::string again = folder.File("again.var");
    const std::string args = " --relax --fmax 1e-4 --modes " + Q(modes) + " --out ";
    const Outcome first = Run(Q(lattice) + args + Q(out));
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_EQ(first.out.rfind("Relaxed: ", 0), 0u) << first.out;
    const Outcome second = Run(Q(lattice) + args + Q(again));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(testing::ReadWholeFile(out) == testing::ReadWholeFile(again));
    EXPECT_EQ(testing::ReadWholeFile(modes).rfind("# a minimum: stable along every mode\n", 0), 0u);
}

TEST_F(BatchRelax, NotConvergedExitsWithFourAndWritesTheResult) {
    const Outcome outcome = Run(Q(lattice) + " --relax --max-iterations 3 --out " + Q(out));
    EXPECT_EQ(outcome.exitCode, 4);
    EXPECT_EQ(outcome.out.rfind("Not converged: the iteration limit was reached (3 iterations", 0),
              0u)
        << outcome.out;
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_FALSE(testing::ReadWholeFile(out) == testing::ReadWholeFile(lattice));
}

TEST_F(BatchRelax, NotNumbersComeBeforeNotConverged) {
    session::OpenModelFile(lattice, session::StartFrom::StartState);
    PosY[7] = std::numeric_limits<Extended>::quiet_NaN();
    PackModelRecord();
    WriteModelFile(folder.File("nan.var"));
    const Outcome outcome = Run(Q(folder.File("nan.var")) + " --relax --out " + Q(out));
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_NE(outcome.out.find("Not relaxed: the law cannot be evaluated"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(out));
}

// A parameter that is not a number: relax warns and ends as a run of the same
// model does.
class BatchRelaxNotNumberParameter : public BatchRelax,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(BatchRelaxNotNumberParameter, WarnsAndEndsAsARunDoes) {
    session::Session session;
    session.Open(lattice, session::StartFrom::StartState);
    session.SetNumber(GetParam(), std::numeric_limits<Extended>::quiet_NaN());
    session.Save(folder.File("nan.var"));
    const std::string warning = std::string("quendrel-run: warning: the parameter ") + GetParam() +
                                " of the model run is not a number\n";

    const Outcome run = Run(Q(folder.File("nan.var")) + " --steps 1 --out " + Q(out));
    ASSERT_EQ(run.exitCode, 3);
    ASSERT_NE(run.err.find(warning), std::string::npos) << run.err;

    const Outcome relax =
        Run(Q(folder.File("nan.var")) + " --relax --max-iterations 20 --out " + Q(out));
    EXPECT_EQ(relax.exitCode, 3) << relax.out;
    EXPECT_NE(relax.err.find(warning), std::string::npos) << relax.err;
}

INSTANTIATE_TEST_SUITE_P(BatchRelax, BatchRelaxNotNumberParameter,
                         ::testing::Values("A1", "A3", "dt"));

TEST_F(BatchRelax, ModesWithoutRelaxAreThoseOfTheModelAsGiven) {
    const Outcome outcome = Run(Q(lattice) + " --steps 1 --modes " + Q(modes) + " --out " + Q(out));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string csv = testing::ReadWholeFile(modes);
    EXPECT_EQ(csv.rfind("# not at rest: relax first\nindex,omega2,kind\n1,", 0), 0u) << csv;
    // 56 moving points, four held: 168 modes, none of them rigid.
    EXPECT_NE(csv.find("\n168,"), std::string::npos);
    EXPECT_EQ(csv.find("translation"), std::string::npos);
}

struct BadRelaxLine {
    const char* name;
    const char* arguments;
    const char* message;
};

class BadRelaxLines : public ::testing::TestWithParam<BadRelaxLine> {};

TEST_P(BadRelaxLines, AreUsageErrors) {
    std::vector<std::string> args = {"m.var", "--out", "o.var"};
    std::string word;
    for (const char* c = GetParam().arguments;; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!word.empty())
                args.push_back(word);
            word.clear();
            if (*c == '\0')
                break;
        } else {
            word += *c;
        }
    }
    try {
        ParseBatchArguments(args);
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Relax, BadRelaxLines,
    ::testing::Values(
        BadRelaxLine{"steps", "--relax --steps 3", "--steps cannot be used with --relax"},
        BadRelaxLine{"cool", "--relax --cool", "--cool cannot be used with --relax"},
        BadRelaxLine{"warm", "--warm --relax", "--warm cannot be used with --relax"},
        BadRelaxLine{"fmax_alone", "--steps 1 --fmax 1e-3", "--fmax needs --relax"},
        BadRelaxLine{"iterations_alone", "--steps 1 --max-iterations 9",
                     "--max-iterations needs --relax"},
        BadRelaxLine{"fmax_word", "--relax --fmax small", "'small' is not a valid largest force"},
        BadRelaxLine{"fmax_negative", "--relax --fmax -1", "'-1' is not a valid largest force"},
        BadRelaxLine{"iterations_zero", "--relax --max-iterations 0",
                     "'0' is not a valid number of iterations"}),
    [](const ::testing::TestParamInfo<BadRelaxLine>& info) { return info.param.name; });

}  // namespace
}  // namespace quendrel::batch
