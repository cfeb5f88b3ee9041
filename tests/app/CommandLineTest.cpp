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

// One row of the parser's table: the arguments without the program's own name, and what must come
// back. An empty modelFile means no file was named. The error is the bare message; the running
// program puts "quendrel: " before it and a hint after it.
struct LineCase {
    std::vector<std::string> args;
    Action action;
    std::string modelFile;
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. The quotes show where one argument ends: {"-x", "a.var"} prints as quendrel '-x'
// 'a.var'.
void PrintTo(const LineCase& line, std::ostream* out) {
    *out << "quendrel";
    for (const std::string& arg : line.args)
        *out << " '" << arg << "'";
}

class WindowCommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(WindowCommandLines, AreReadInTheGnuWay) {
    const LineCase& line = GetParam();
    const WindowCommandLine parsed = ParseWindowCommandLine(line.args);
    // All three fields are compared in every row, so a refused line must also leave modelFile
    // empty, even when a file was named, as in "-x a.var".
    EXPECT_EQ(parsed.action, line.action);
    EXPECT_EQ(parsed.modelFile, line.modelFile);
    EXPECT_EQ(parsed.error, line.error);
}

// The rows fix the precedence. The first of --help and --version wins, and either beats a file;
// --help also beats an unknown option before it. After "--" everything is an operand, so "--help"
// becomes a file name, and so does a lone "-". A second file is refused and named in the error.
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

struct QtOptionsCase {
    std::vector<std::string> args;
    std::vector<std::string> rest;
};

void PrintTo(const QtOptionsCase& line, std::ostream* out) {
    *out << "quendrel";
    for (const std::string& arg : line.args)
        *out << " '" << arg << "'";
}

class QtOptionsPassedOver : public ::testing::TestWithParam<QtOptionsCase> {};

// Qt's options are left to QApplication; everything else is the program's.
TEST_P(QtOptionsPassedOver, LeaveTheProgramsOwnArguments) {
    // The order of the remaining arguments counts too, since the parser names the first wrong one
    // it meets.
    EXPECT_EQ(WithoutQtOptions(GetParam().args), GetParam().rest);
}

// An option with a separate value takes the next argument with it, while -reverse takes none and
// -style=Fusion carries its own. Names must match whole, so -platforms and -reverse=1 stay. A
// final -platform without a value is still dropped. "--" ends the search and is itself kept,
// because the parser needs it afterwards.
INSTANTIATE_TEST_SUITE_P(
    Table, QtOptionsPassedOver,
    ::testing::Values(
        QtOptionsCase{{"-platform", "offscreen", "a.var"}, {"a.var"}},
        QtOptionsCase{{"--platform", "offscreen", "--bogus"}, {"--bogus"}},
        QtOptionsCase{{"-display", ":1", "-reverse", "-style=Fusion", "a.var"}, {"a.var"}},
        QtOptionsCase{{"a.var", "-qwindowgeometry", "100x100+5+5", "b.var"}, {"a.var", "b.var"}},
        QtOptionsCase{{"-platform"}, {}},
        QtOptionsCase{{"-reverse=1", "-platforms", "x"}, {"-reverse=1", "-platforms", "x"}},
        QtOptionsCase{{"--", "-platform", "x"}, {"--", "-platform", "x"}},
        QtOptionsCase{{"-", "--help"}, {"-", "--help"}}));

TEST(WindowCommandLineTexts, FollowTheGnuForm) {
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this line.
    EXPECT_EQ(WindowHelpText().rfind("Usage: quendrel [OPTION]... [FILE]\n", 0), 0u);
    EXPECT_NE(WindowHelpText().find("      --help     display this help and exit\n"),
              std::string::npos);
    EXPECT_NE(WindowHelpText().find("      --version  output version information and exit\n"),
              std::string::npos);
    EXPECT_EQ(WindowVersionText().rfind(std::string("quendrel (Quendrel) ") + kVersion + "\n", 0),
              0u);
    // The number is pinned here and in the version line expected of the real program below; a new
    // version has to change both.
    EXPECT_EQ(std::string(kVersion), "1.2");
    // The licence in the GNU form, under the version line.
    EXPECT_NE(WindowVersionText().find("\nLicense GPLv3+: GNU GPL version 3 or later "
                                       "<https://gnu.org/licenses/gpl.html>.\n"),
              std::string::npos);
    EXPECT_NE(WindowVersionText().find("\nThere is NO WARRANTY, to the extent permitted by law.\n"),
              std::string::npos);
}

// The real program, run with no display at all.
struct ProgramAnswer {
    // Holds -1 when the shell itself did not end by a normal exit.
    int exitCode;
    std::string out, err;
};

// The arguments go unquoted into a shell line, so the shell splits them at spaces: "-platform xcb
// --version" arrives as three arguments.
ProgramAnswer RunWindowProgram(const std::string& arguments) {
    // The running test's own path, two levels up, gives the folder that holds the program, so the
    // working directory does not matter.
    const std::filesystem::path program =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "quendrel";
    testing::TempFolder folder;
    // A runtime folder of its own keeps Qt from warning about a missing one.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
        "XDG_RUNTIME_DIR='" +
        folder.path().string() + "' '" + program.string() + "' " + arguments + " >'" +
        folder.File("out") + "' 2>'" + folder.File("err") + "'";
    // system() returns only after the command has ended, so both output files are complete when
    // they are read.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            testing::ReadWholeFile(folder.File("out")), testing::ReadWholeFile(folder.File("err"))};
}

TEST(WindowProgram, AnswersHelpAndVersionWithoutADisplay) {
    const ProgramAnswer help = RunWindowProgram("--help");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out, WindowHelpText());
    // The xcb platform needs a display, so this passes only if the version is printed before Qt
    // tries to open one.
    const ProgramAnswer version = RunWindowProgram("-platform xcb --version");
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, WindowVersionText());
    EXPECT_EQ(version.out.rfind("quendrel (Quendrel) 1.2\nCopyright (C) ", 0), 0u) << version.out;
}

// Without a display a wrong line ends as it does with one, not in Qt's abort.
TEST(WindowProgram, RefusesAWrongLineWithoutADisplay) {
    const ProgramAnswer bogus = RunWindowProgram("--bogus");
    EXPECT_EQ(bogus.exitCode, 2) << bogus.err;
    EXPECT_EQ(bogus.err,
              "quendrel: unrecognized option '--bogus'\n"
              "Try 'quendrel --help' for more information.\n");
    // xcb must be passed over as the value of -platform. Counted as a file, it would make a.var
    // the extra operand instead of b.var.
    const ProgramAnswer twoFiles = RunWindowProgram("-platform xcb a.var b.var");
    EXPECT_EQ(twoFiles.exitCode, 2) << twoFiles.err;
    EXPECT_EQ(twoFiles.err,
              "quendrel: extra operand 'b.var'\n"
              "Try 'quendrel --help' for more information.\n");
    EXPECT_EQ(bogus.out + twoFiles.out, "");
}

TEST(WindowProgram, RefusesAnUnknownOptionWithTheGnuHint) {
    // The offscreen platform can start without a display, so here Qt would not stand in the way;
    // the refusal must still be the same.
    const ProgramAnswer answer = RunWindowProgram("-platform offscreen --bogus");
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_EQ(answer.err,
              "quendrel: unrecognized option '--bogus'\n"
              "Try 'quendrel --help' for more information.\n");
    EXPECT_EQ(answer.out, "");
}

}  // namespace
}  // namespace quendrel
