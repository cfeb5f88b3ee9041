// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchArguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quendrel::batch {
namespace {

// Feeds argument lists to ParseBatchArguments and checks either the options it returns or the
// exact text of the UsageError it throws. Good and bad lines are two parameterized suites with
// their own case types, whose names serve both as test names and as the printed form of a
// parameter. The parser gets the arguments without a program name in front, and no file named in
// them needs to exist.
struct GoodLine {
    std::string name;
    std::vector<std::string> args;
    // The cases fill this by position, so it depends on the order of the members of BatchOptions.
    // Swapping two members of the same type there would still compile and silently change what the
    // cases expect.
    BatchOptions expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodLine. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const GoodLine& line, std::ostream* out) {
    *out << line.name;
}

class GoodCommandLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodCommandLines, GiveTheirOptions) {
    const BatchOptions options = ParseBatchArguments(GetParam().args);
    const BatchOptions& expected = GetParam().expected;
    // The options are compared member by member, so a member without a line here goes unchecked
    // even if a case sets it.
    EXPECT_EQ(options.model, expected.model);
    EXPECT_EQ(options.out, expected.out);
    EXPECT_EQ(options.steps, expected.steps);
    EXPECT_EQ(options.cool, expected.cool);
    EXPECT_EQ(options.warm, expected.warm);
    EXPECT_EQ(options.construction, expected.construction);
    EXPECT_EQ(options.taoscope, expected.taoscope);
}

// The limits of the count: 0 is accepted, 0042 is read as decimal 42 and not as octal 34, and the
// largest case, just under 10^18, fits a signed 64-bit integer, which ends near 9.22 * 10^18. The
// names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLines,
    ::testing::Values(GoodLine{"Plain",
                               {"a.var", "--steps", "100", "--out", "b.var"},
                               {"a.var", "b.var", 100, false, false, false, false}},
                      GoodLine{"EveryBoxInAnyOrder",
                               {"--taoscope", "--out", "b.var", "--warm", "a.var", "--construction",
                                "--steps", "7", "--cool"},
                               {"a.var", "b.var", 7, true, true, true, true}},
                      GoodLine{"ZeroStepsOnlyRewrites",
                               {"a.var", "--steps", "0", "--out", "a.var"},
                               {"a.var", "a.var", 0, false, false, false, false}},
                      GoodLine{"LargestCount",
                               {"a.var", "--steps", "999999999999999999", "--out", "b.var"},
                               {"a.var", "b.var", 999999999999999999, false, false, false, false}},
                      GoodLine{"LeadingZeros",
                               {"a.var", "--steps", "0042", "--out", "b.var"},
                               {"a.var", "b.var", 42, false, false, false, false}}),
    [](const auto& info) { return info.param.name; });

struct BadLine {
    std::string name;
    std::vector<std::string> args;
    // Compared as a whole, so a change of wording in the parser has to be made here too.
    std::string error;
};

void PrintTo(const BadLine& line, std::ostream* out) {
    *out << line.name;
}

class BadCommandLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLines, SayWhatIsWrong) {
    try {
        ParseBatchArguments(GetParam().args);
        // Reached when the parser throws nothing. An exception of another type passes the handler
        // below and GoogleTest reports it as a failure of the test.
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().error);
    }
}

// The empty line lacks the model, --steps and --out at once, yet the message about the model is
// expected, which fixes the order of those checks. The argument after --steps is taken as its
// value even with a leading dash, so -3 is a bad number and not an unknown option. Repeating an
// option is refused even when both values agree, as with b.var given twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(
        BadLine{"Nothing", {}, "no model file given"},
        BadLine{"NoModel", {"--steps", "3", "--out", "b.var"}, "no model file given"},
        BadLine{"NoSteps", {"a.var", "--out", "b.var"}, "--steps is missing"},
        BadLine{"NoOut", {"a.var", "--steps", "3"}, "--out is missing"},
        BadLine{
            "StepsWithoutValue", {"a.var", "--out", "b.var", "--steps"}, "--steps needs a value"},
        BadLine{"OutWithoutValue", {"a.var", "--steps", "3", "--out"}, "--out needs a value"},
        BadLine{"LettersInTheCount",
                {"a.var", "--steps", "3x", "--out", "b.var"},
                "'3x' is not a valid number of steps"},
        BadLine{"NegativeCount",
                {"a.var", "--steps", "-3", "--out", "b.var"},
                "'-3' is not a valid number of steps"},
        BadLine{"FractionalCount",
                {"a.var", "--steps", "2.5", "--out", "b.var"},
                "'2.5' is not a valid number of steps"},
        BadLine{"EmptyCount",
                {"a.var", "--steps", "", "--out", "b.var"},
                "'' is not a valid number of steps"},
        BadLine{"CountTooLarge",
                {"a.var", "--steps", "9999999999999999999", "--out", "b.var"},
                "'9999999999999999999' is not a valid number of steps"},
        BadLine{"UnknownOption",
                {"a.var", "--steps", "3", "--hot", "--out", "b.var"},
                "unknown option --hot"},
        BadLine{"RepeatedSteps",
                {"a.var", "--steps", "10", "--steps", "20", "--out", "b.var"},
                "--steps is given more than once"},
        BadLine{"RepeatedOut",
                {"a.var", "--steps", "1", "--out", "b.var", "--out", "b.var"},
                "--out is given more than once"},
        BadLine{"RepeatedCheckBox",
                {"a.var", "--cool", "--steps", "1", "--cool", "--out", "b.var"},
                "--cool is given more than once"},
        BadLine{"TwoModels",
                {"a.var", "c.var", "--steps", "3", "--out", "b.var"},
                "more than one model file: a.var, c.var"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quendrel::batch
