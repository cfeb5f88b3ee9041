// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the run's records: --trajectory, --energy and how many
// steps apart they record.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "batch/BatchArguments.h"

namespace quendrel::batch {
namespace {

// Runs ParseBatchArguments over tables of command lines, one test per row. Each test copies kBase,
// which names only the model, the steps and the result file, and appends the row's extra
// arguments, so the record options are all that differs between cases. Good rows compare the
// parsed options field by field; bad rows expect a UsageError with an exact text. Some bad rows
// depend on the names here: they collide with a.var or b.var.
const std::vector<std::string> kBase = {"a.var", "--steps", "10", "--out", "b.var"};

struct RecordLine {
    std::string name;
    std::vector<std::string> extra;
    std::string trajectory;
    std::int64_t trajectoryEvery;
    std::string energy;
    std::int64_t energyEvery;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of the raw bytes of the struct.
void PrintTo(const RecordLine& line, std::ostream* out) {
    *out << line.name;
}

class RecordOptions : public ::testing::TestWithParam<RecordLine> {};

TEST_P(RecordOptions, AreRead) {
    std::vector<std::string> args = kBase;
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    const BatchOptions options = ParseBatchArguments(args);
    EXPECT_EQ(options.trajectory, GetParam().trajectory);
    EXPECT_EQ(options.trajectoryEvery, GetParam().trajectoryEvery);
    EXPECT_EQ(options.energy, GetParam().energy);
    EXPECT_EQ(options.energyEvery, GetParam().energyEvery);
    // The appended options must leave the base arguments as they were.
    EXPECT_EQ(options.steps, 10);
}

// The None row pins the defaults: empty file names and an interval of 1. In the Both row
// --energy-every comes before --energy and --trajectory-every after --trajectory, so the order of
// the options must not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordOptions,
    ::testing::Values(RecordLine{"None", {}, "", 1, "", 1},
                      RecordLine{
                          "TrajectoryEveryStep", {"--trajectory", "t.xyz"}, "t.xyz", 1, "", 1},
                      RecordLine{"Both",
                                 {"--energy-every", "3", "--trajectory", "t.xyz", "--energy",
                                  "e.csv", "--trajectory-every", "25"},
                                 "t.xyz",
                                 25,
                                 "e.csv",
                                 3}),
    [](const auto& info) { return info.param.name; });

struct BadRecordLine {
    std::string name;
    std::vector<std::string> extra;
    std::string message;
};

void PrintTo(const BadRecordLine& line, std::ostream* out) {
    *out << line.name;
}

class BadRecordOptions : public ::testing::TestWithParam<BadRecordLine> {};

TEST_P(BadRecordOptions, SayWhatIsWrong) {
    std::vector<std::string> args = kBase;
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    try {
        ParseBatchArguments(args);
        // Reached only if the parser returns normally; an exception of another type passes the
        // catch below and fails the test as well.
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The interval rows are refused even without the file option they belong to. Paths are compared by
// where they lead: ./x/../a.var comes down to a.var, yet the message quotes it as typed. In
// NoFileName the option is the last argument, so no value can follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordOptions,
    ::testing::Values(
        BadRecordLine{"ZeroApart",
                      {"--trajectory-every", "0"},
                      "'0' is not a valid number of steps between records"},
        BadRecordLine{"NotANumber", {"--energy-every", "x"}, "'x' is not a valid number of steps"},
        BadRecordLine{"NoFileName", {"--energy"}, "--energy needs a value"},
        BadRecordLine{
            "EnergyOverTheModel", {"--energy", "a.var"}, "--energy a.var is the model file"},
        BadRecordLine{"TrajectoryOverTheModel",
                      {"--trajectory", "./x/../a.var"},
                      "--trajectory ./x/../a.var is the model file"},
        BadRecordLine{
            "EnergyOverTheResult", {"--energy", "./b.var"}, "--energy ./b.var is the --out file"},
        BadRecordLine{"BothRecordsInOneFile",
                      {"--trajectory", "x.dat", "--energy", "x.dat"},
                      "--trajectory and --energy name the same file x.dat"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quendrel::batch
