// SPDX-License-Identifier: GPL-3.0-or-later
// quendrel-run --relax and --modes, the real program started as a user would.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "batch/BatchArguments.h"
#include "files/ModelFile.h"
#include "model/Global.h"
#include "session/Session.h"
#include "structure/RestCases.h"
#include "support/BatchRunner.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

using testing::TempFolder;

using Outcome = testing::ProgramOutcome;

// Starts quendrel-run as a child process on lattice60.var, or on a damaged or rearranged copy of
// it, and judges it by exit code, printed text and written files. Tests that need a special model
// build it in this process, in the global model state or a Session, and save it to the temporary
// folder before Run starts the program, which sees only that file. The exit codes met here are 0
// for success, 1 for an unwritable file, 3 for values that are not numbers and 4 for a relaxation
// that did not converge. The last group calls ParseBatchArguments directly, without a child
// process.
class BatchRelax : public ::testing::Test {
  protected:
    Outcome Run(const std::string& arguments) { return testing::RunBatchRunner(arguments, folder); }
    // Every path goes through here because Run takes one command string, in which an unquoted
    // space would split a file name.
    static std::string Q(const std::string& name) { return testing::ShellQuoted(name); }

    // Must stay declared before out and modes: members are initialised in declaration order, and
    // both call folder.File.
    TempFolder folder;
    std::string lattice = (testing::ModelsDir() / "lattice60.var").string();
    std::string out = folder.File("out.var");
    std::string modes = folder.File("modes.csv");
};

TEST_F(BatchRelax, ConvergesTheSameBitForBit) {
    const std::string again = folder.File("again.var");
    const std::string args = " --relax --fmax 1e-4 --modes " + Q(modes) + " --out ";
    // Both runs share args up to the name after --out, so the two results can differ only if
    // relaxing is not repeatable.
    const Outcome first = Run(Q(lattice) + args + Q(out));
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // rfind with position 0 can match only at index 0, so comparing its result with 0 asks whether
    // the text starts with these words. The same test is used throughout.
    EXPECT_EQ(first.out.rfind("Relaxed: ", 0), 0u) << first.out;
    const Outcome second = Run(Q(lattice) + args + Q(again));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(testing::ReadWholeFile(out) == testing::ReadWholeFile(again));
    // The second run wrote modes again, so this is the header of the later run.
    EXPECT_EQ(testing::ReadWholeFile(modes).rfind("# a minimum: stable along every mode\n", 0), 0u);
}

// Three iterations are too few for this lattice, which forces the iteration limit. Exit code 4
// still comes with a written file.
TEST_F(BatchRelax, NotConvergedExitsWithFourAndWritesTheResult) {
    const Outcome outcome = Run(Q(lattice) + " --relax --max-iterations 3 --out " + Q(out));
    EXPECT_EQ(outcome.exitCode, 4);
    EXPECT_EQ(outcome.out.rfind("Not converged: the iteration limit was reached (3 iterations", 0),
              0u)
        << outcome.out;
    EXPECT_TRUE(std::filesystem::exists(out));
    // The output must differ from the input, otherwise a plain copy of the model would pass as the
    // state reached.
    EXPECT_FALSE(testing::ReadWholeFile(out) == testing::ReadWholeFile(lattice));
}

TEST_F(BatchRelax, NotNumbersComeBeforeNotConverged) {
    // Loading fills the globals, the NaN is put into one of them, and PackModelRecord carries it
    // into the record that is written. Packing before the change would save the lattice undamaged.
    session::OpenModelFile(lattice, session::StartFrom::StartState);
    PosY[7] = std::numeric_limits<Extended>::quiet_NaN();
    PackModelRecord();
    WriteModelFile(folder.File("nan.var"));
    const Outcome outcome = Run(Q(folder.File("nan.var")) + " --relax --out " + Q(out));
    // The result did not converge either, but 3 wins over 4.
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
    // The parameter is set by name through the session, so one body serves every parameter in the
    // list below.
    session.SetNumber(GetParam(), std::numeric_limits<Extended>::quiet_NaN());
    session.Save(folder.File("nan.var"));
    const std::string warning = std::string("quendrel-run: warning: the parameter ") + GetParam() +
                                " of the model run is not a number\n";

    const Outcome run = Run(Q(folder.File("nan.var")) + " --steps 1 --out " + Q(out));
    // The plain run is the reference. If it did not end with 3 and the warning, comparing relax
    // with it would mean nothing, hence the assertions that stop the test.
    ASSERT_EQ(run.exitCode, 3);
    ASSERT_NE(run.err.find(warning), std::string::npos) << run.err;

    const Outcome relax =
        Run(Q(folder.File("nan.var")) + " --relax --max-iterations 20 --out " + Q(out));
    // Even with a limit of 20 iterations the code must be 3, as for the run, and not the 4 of a
    // reached limit.
    EXPECT_EQ(relax.exitCode, 3) << relax.out;
    EXPECT_NE(relax.err.find(warning), std::string::npos) << relax.err;
}

INSTANTIATE_TEST_SUITE_P(BatchRelax, BatchRelaxNotNumberParameter,
                         ::testing::Values("A1", "A3", "dt"));

TEST_F(BatchRelax, ModesWithoutRelaxAreThoseOfTheModelAsGiven) {
    // One step is run as well, yet the header must still say that the model is not at rest, and
    // the exit code stays 0: a model away from rest is no error here.
    const Outcome outcome = Run(Q(lattice) + " --steps 1 --modes " + Q(modes) + " --out " + Q(out));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string csv = testing::ReadWholeFile(modes);
    // The prefix runs on to "1," so that it also fixes the first data row directly below the
    // column names.
    EXPECT_EQ(csv.rfind("# not at rest: relax first\nindex,omega2,kind,omega,period\n1,", 0), 0u)
        << csv;
    // 56 moving points, four held: 168 modes, none of them rigid.
    EXPECT_NE(csv.find("\n168,"), std::string::npos);
    // Held points tie the lattice down, so no mode may be labelled as a free shift of the whole.
    EXPECT_EQ(csv.find("translation"), std::string::npos);
}

// The borderline rests: quendrel-run says what the engine says.
class BatchRestVerdicts : public BatchRelax,
                          public ::testing::WithParamInterface<testing::RestCase> {};

TEST_P(BatchRestVerdicts, AreTheEnginesWords) {
    session::OpenModelFile(lattice, session::StartFrom::StartState);
    // Works on the model already in the globals, so the lattice has to be opened first and packed
    // afterwards.
    testing::PlaceInLoadedModel(GetParam());
    PackModelRecord();
    WriteModelFile(folder.File("case.var"));
    const Outcome outcome =
        Run(Q(folder.File("case.var")) + " --relax --modes " + Q(modes) + " --out " + Q(out));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.out << outcome.err;
    const std::string text = GetParam().text;
    EXPECT_NE(outcome.out.find("Stability: " + text + "; eigenvalues written to"),
              std::string::npos)
        << outcome.out;
    // The closing newline makes this a match of the whole first line, so a longer verdict that
    // merely begins with the same words fails.
    EXPECT_EQ(testing::ReadWholeFile(modes).rfind("# " + text + "\n", 0), 0u);
    // Relax's own sentence names the same rest, capitalised where it leads.
    std::string lead = text;
    // toupper is defined only for values of unsigned char and EOF, so a plain char, which may be
    // negative, is cast first.
    lead[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lead[0])));
    EXPECT_TRUE(outcome.out.find(lead + ";") == 0 ||
                outcome.out.find(" " + text) != std::string::npos)
        << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Degenerate, BatchRestVerdicts, ::testing::ValuesIn(testing::kRestCases),
                         [](const ::testing::TestParamInfo<testing::RestCase>& info) {
                             // The name becomes part of the test name, where gtest allows only
                             // letters, digits and underscores and wants no duplicates.
                             return testing::RestCaseName(info.param);
                         });

TEST_F(BatchRelax, ModesAloneAnalyseTheModelWithFrequencies) {
    // With neither --steps nor --out the program only analyses. The same --modes with --out but no
    // --steps is refused, as the last BadRelaxLine shows.
    const Outcome outcome = Run(Q(lattice) + " --modes " + Q(modes));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "Stability: not at rest: relax first; eigenvalues written to " + modes + "\n");
    const std::string csv = testing::ReadWholeFile(modes);
    // Stops the test if the columns differ, since the loop below picks cells by position.
    ASSERT_EQ(csv.rfind("# not at rest: relax first\nindex,omega2,kind,omega,period\n", 0), 0u)
        << csv;
    // Each row: w = sqrt(|w^2|), imaginary where w^2 < 0; the period in steps
    // of lattice60's dt 0.001 where w is real.
    std::size_t at = csv.find("\n1,");
    int rows = 0;
    // at is the newline before a row. The loop ends when that newline is the last character of the
    // file, with no row after it.
    while (at != std::string::npos && at + 1 < csv.size()) {
        const std::size_t end = csv.find('\n', at + 1);
        std::vector<std::string> cells;
        std::string cell;
        for (std::size_t k = at + 1; k < end; ++k) {
            if (csv[k] == ',') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += csv[k];
            }
        }
        // The last cell has no comma behind it and is added here. For an imaginary mode it is
        // empty, so such a row still counts five cells.
        cells.push_back(cell);
        ASSERT_EQ(cells.size(), 5u) << csv.substr(at, end - at);
        const long double omega2 = std::stold(cells[1]);
        // stold stops at the first character that is not part of the number, so the trailing i of
        // an imaginary frequency is ignored here and checked separately below.
        const long double omega = std::stold(cells[3]);
        // The ratio makes the tolerance relative, whatever the size of the mode. A mode of exactly
        // zero would give 0/0, a NaN, and fail.
        EXPECT_NEAR(static_cast<double>(omega * omega / std::fabs(omega2)), 1.0, 1e-15);
        EXPECT_EQ(cells[3].back() == 'i', omega2 < 0) << cells[3];
        // period * dt * omega must be one full turn, 2 pi. With omega 2 and dt 0.001 the period is
        // about 3141.59 steps, and 3141.59 * 2 * 0.001 / 6.28319 gives 1.
        if (omega2 > 0)
            EXPECT_NEAR(
                static_cast<double>(std::stold(cells[4]) * omega * 0.001L / (2 * std::acos(-1.0L))),
                1.0, 1e-15);
        else
            EXPECT_EQ(cells[4], "");
        ++rows;
        at = end;
    }
    // Three modes for each of the 56 moving points. The count also catches a loop that found no
    // rows and so checked nothing.
    EXPECT_EQ(rows, 168);
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(BatchRelax, UnwritableModesAreRefusedBeforeRelax) {
    // The folder "missing" is never created, so the modes file cannot be opened.
    const std::string folderless = folder.File("missing") + "/modes.csv";
    const Outcome outcome =
        Run(Q(lattice) + " --relax --modes " + Q(folderless) + " --out " + Q(out));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err.rfind("quendrel-run: cannot write " + folderless + ": ", 0), 0u)
        << outcome.err;
    // Empty standard output and no result file show that the refusal came before any relaxing was
    // reported or saved.
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(folderless));
}

// One refused command line: name ends the test name, arguments are the words after a fixed
// beginning, and message is the complete error text.
struct BadRelaxLine {
    const char* name;
    const char* arguments;
    const char* message;
};

class BadRelaxLines : public ::testing::TestWithParam<BadRelaxLine> {};

TEST_P(BadRelaxLines, AreUsageErrors) {
    // The model and output are given up front, so the complaint is about the words of the case and
    // not about a missing file name.
    std::vector<std::string> args = {"m.var", "--out", "o.var"};
    std::string word;
    for (const char* c = GetParam().arguments;; ++c) {
        // The terminating null counts as a separator too, so the last word is added before the
        // loop breaks. "--relax --steps 3" adds three words to the three above, six in all.
        if (*c == ' ' || *c == '\0') {
            // Skips the empty word that two spaces in a row would make.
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

// The cases cover options that clash with --relax, in either order, options that need it, and
// values out of range: a largest force of -1 and 0 iterations are refused, not clamped.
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
                     "'0' is not a valid number of iterations"},
        BadRelaxLine{"modes_alone_with_out", "--modes m.csv", "--steps is missing"}),
    [](const ::testing::TestParamInfo<BadRelaxLine>& info) { return info.param.name; });

}  // namespace
}  // namespace quendrel::batch
