// SPDX-License-Identifier: GPL-3.0-or-later
// quendrel-run --set NAME=VALUE: which texts it takes, which it refuses, and
// that the values are in force for the run while the rest of the model stays
// as loaded.

#include "batch/ParameterSettings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "batch/BatchArguments.h"
#include "batch/BatchRun.h"
#include "model/Global.h"
#include "session/Session.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

// Tests --set in two stages: what ParseBatchArguments makes of the text, and what LoadStartState
// and RunBatch then do with the settings. LineWith supplies an otherwise complete command line, so
// that an error comes from the --set words. The later tests read the global model state, which
// each load or run overwrites, so values needed for comparison are copied out first.
std::vector<std::string> LineWith(std::vector<std::string> sets) {
    std::vector<std::string> args{"a.var", "--steps", "1", "--out", "b.var"};
    for (const std::string& set : sets) {
        // The option and its text are separate words, as a shell would pass them, so spaces inside
        // a text such as "B3= -0.25 " survive.
        args.push_back("--set");
        args.push_back(set);
    }
    return args;
}

// The settings are expected in the order in which they were given.
struct GoodSet {
    std::vector<std::string> sets;
    std::vector<ParameterSetting> expected;
};

// Lets gtest show a failing case as the user would type it.
void PrintTo(const GoodSet& line, std::ostream* out) {
    for (const std::string& set : line.sets)
        *out << "--set " << set << " ";
}

class GoodSettings : public ::testing::TestWithParam<GoodSet> {};

TEST_P(GoodSettings, AreReadWithTheNumberReader) {
    // Compares the numbers exactly, with no tolerance. That is why the expected fractions are long
    // double literals: 0.002 as a double is a different value from 0.002L.
    EXPECT_EQ(ParseBatchArguments(LineWith(GetParam().sets)).settings, GetParam().expected);
}

// Includes no --set at all, which must leave the settings empty, exponents in either case, and
// spaces around the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodSettings,
    ::testing::Values(GoodSet{{}, {}}, GoodSet{{"dt=0.002"}, {{"dt", 0.002L}}},
                      GoodSet{{"A3=1E-5"}, {{"A3", 1E-5L}}},
                      GoodSet{{"B3= -0.25 "}, {{"B3", -0.25L}}},
                      GoodSet{{"D3=3", "dt=1e2", "A1=0"}, {{"D3", 3}, {"dt", 100}, {"A1", 0}}},
                      GoodSet{{"B1=1", "A2=2", "B2=3", "C2=4", "D2=5", "C3=6"},
                              {{"B1", 1}, {"A2", 2}, {"B2", 3}, {"C2", 4}, {"D2", 5}, {"C3", 6}}}));

// error is the complete message, so a change of wording in the parser has to be repeated here.
struct BadSet {
    std::vector<std::string> sets;
    std::string error;
};

void PrintTo(const BadSet& line, std::ostream* out) {
    for (const std::string& set : line.sets)
        *out << "--set " << set << " ";
}

class BadSettings : public ::testing::TestWithParam<BadSet> {};

TEST_P(BadSettings, SayWhatIsWrong) {
    try {
        ParseBatchArguments(LineWith(GetParam().sets));
        // Reached only if nothing was thrown. An exception of another type is not caught and fails
        // the test as well.
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().error);
    }
}

// Names are case-sensitive, so a3 is unknown although A3 exists. The decimal comma of "1,5" makes
// the number invalid instead of being read as 1, and a repeated name is refused instead of letting
// the last one win.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettings,
    ::testing::Values(
        BadSet{{"A3"}, "--set needs NAME=VALUE, not 'A3'"},
        BadSet{{"a3=1"}, "--set: unknown name 'a3' (dt, A1, B1, A2, B2, C2, D2, A3, B3, C3 or D3)"},
        BadSet{{"=1"}, "--set: unknown name '' (dt, A1, B1, A2, B2, C2, D2, A3, B3, C3 or D3)"},
        BadSet{{"A3=1,5"}, "--set A3: '1,5' is not a valid floating point value"},
        BadSet{{"dt="}, "--set dt: '' is not a valid floating point value"},
        BadSet{{"A3=1", "A3=2"}, "--set A3 is given twice"}));

TEST(BadSettings, WithoutAValue) {
    std::vector<std::string> args = LineWith({});
    // The option is the last word, with nothing after it to take as NAME=VALUE.
    args.push_back("--set");
    EXPECT_THROW(ParseBatchArguments(args), UsageError);
}

// The loaded model with the --set values in force, everything else as loaded.
TEST(ParameterSettingsInForce, AfterTheModelIsLoaded) {
    BatchOptions options;
    options.model = (testing::ModelsDir() / "lattice60.var").string();
    // Loaded once without settings to learn the model's own values.
    LoadStartState(options);
    const Extended loadedB3 = B3, loadedPosX = PosX[1];
    // If the model already had 0.75, the check below would pass without the setting doing
    // anything.
    ASSERT_NE(A3, 0.75L);

    options.settings = {{"A3", 0.75L}, {"dt", 0.0005L}};
    // Loads the file again, so B3 and PosX[1] are fresh from it and show that only the named
    // parameters differ.
    LoadStartState(options);
    EXPECT_EQ(A3, 0.75L);
    EXPECT_EQ(TimeStep, 0.0005L);
    EXPECT_EQ(B3, loadedB3);
    EXPECT_EQ(PosX[1], loadedPosX);
}

TEST(ParameterSettingsInForce, ChangeTheRunAndAreWrittenWithTheResult) {
    testing::TempFolder folder;
    BatchOptions options;
    options.model = (testing::ModelsDir() / "lattice60.var").string();
    options.steps = 3;
    options.out = folder.File("plain.var");
    RunBatch(options);
    // RunBatch leaves its final state in the globals. It is copied now because the second run
    // overwrites it.
    const Extended plainX = PosX[1];

    options.out = folder.File("set.var");
    options.settings = {{"dt", 0.004L}};
    RunBatch(options);
    EXPECT_NE(PosX[1], plainX) << "a larger dt moves the points further";

    // Reading the file back replaces the globals, so the dt checked next comes from the file and
    // is not left over from the run.
    session::OpenModelFile(options.out, session::StartFrom::StartState);
    EXPECT_EQ(TimeStep, 0.004L) << "the written model keeps the dt it ran with";
}

}  // namespace
}  // namespace quendrel::batch
