// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line: the parser, and --help and --version of
// the real program, which answer without any window system.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/CommandLine.h"
#include "model/Version.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

using Action = WindowCommandLine::Action;

struct LineCase {
    std::vector<std::string> args;
    Action action;
    std::string modelFile;
    std::string error;
};

void PrintTo(const LineCase& line, std::ostream* out) {
    *out << "quendrel";
    for (const std::string& arg : line.args)
        *out << " '" << arg << "'";
}

class WindowCommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(WindowCommandLines, AreReadInTheGnuWay) {
    const LineCase& line = GetParam();
    const WindowCommandLine parsed = ParseWindowCommandLine(line.args);
    EXPECT_EQ(parsed.action, line.action);
    EXPECT_EQ(parsed.modelFile, line.modelFile);
    EXPECT_EQ(parsed.error, line.error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowCommandLines,
    ::testing::Values(LineCase{{}, Action::Start, "", ""},
                      LineCase{{"model.var"}, Action::Start, "model.var", ""},
                      LineCase{{"--help"}, Action::Help, "", ""},
                      LineCase{{"--version"}, Action::Version, "", ""},
                      LineCase{{"model.var", "--version", "--help"}, Action::Version, "", ""},
                      LineCase{{"--bogus", "--help"}, Action::Help, "", ""},
                      LineCase{{"--", "--help"}, Action::Start, "--help", ""},
                      LineCase{{"-"}, Action::Start, "-", ""},
                      LineCase{{"--bogus"}, Action::Fail, "", "unrecognized option '--bogus'"},
                      LineCase{{"-x", "a.var"}, Action::Fail, "", "unrecognized option '-x'"},
                      LineCase{{"a.var", "b.var"}, Action::Fail, "", "extra operand 'b.var'"}));

TEST(WindowCommandLineTexts, FollowTheGnuForm) {
    EXPECT_EQ(WindowHelpText().rfind("Usage: quendrel [OPTION]... [FILE]\n", 0), 0u);
    EXPECT_NE(WindowHelpText().find("      --help     display this help and exit\n"),
              std::string::npos);
    EXPECT_NE(WindowHelpText().find("      --version  output version information and exit\n"),
              std::string::npos);
    EXPECT_EQ(WindowVersionText(), std::string("quendrel (Quendrel) ") + kVersion + "\n");
    EXPECT_EQ(std::string(kVersion), "1.1");
}

// The real program, run with no display at all.
struct ProgramAnswer {
    int exitCode;
    std::string out, err;
};

ProgramAnswer RunWindowProgram(const std::string& arguments) {
    const std::filesystem::path program =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "quendrel";
    testing::TempFolder folder;
    // A runtime folder of its own keeps Qt from warning about a missing one.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
        "XDG_RUNTIME_DIR='" +
        folder.path().string() + "' '" + program.string() + "' " + arguments + " >'" +
        folder.File("out") + "' 2>'" + folder.File("err") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            testing::ReadWholeFile(folder.File("out")), testing::ReadWholeFile(folder.File("err"))};
}

TEST(WindowProgram, AnswersHelpAndVersionWithoutADisplay) {
    const ProgramAnswer help = RunWindowProgram("--help");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out, WindowHelpText());
    const ProgramAnswer version = RunWindowProgram("-platform xcb --version");
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "quendrel (Quendrel) 1.1\n");
}

TEST(WindowProgram, RefusesAnUnknownOptionWithTheGnuHint) {
    const ProgramAnswer answer = RunWindowProgram("-platform offscreen --bogus");
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_EQ(answer.err,
              "quendrel: unrecognized option '--bogus'\n"
              "Try 'quendrel --help' for more information.\n");
    EXPECT_EQ(answer.out, "");
}

}  // namespace
}  // namespace quendrel
