// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchRun.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel::batch {
namespace {

using testing::TempFolder;

// Runs RunBatch in this process and compares the file it writes, byte for byte, with the record
// that LiteralAdvanceOneStep makes of the same model and options. Both work on the same global
// model state, so each side loads its start state afresh, and a test reads the written file
// independently of what the globals hold afterwards. Further tests stop runs by signal and
// continue them from their output, and check progress reports, NaN counts and the text of
// failures. The stop signal is process-wide state too, so tests that raise one clear it before and
// after.
std::string Lattice() {
    return (testing::ModelsDir() / "lattice60.var").string();
}

// Writes a model file of the 60-slot start state changed by setUp.
void WriteModel(const std::string& name, const std::function<void()>& setUp) {
    // Resetting first keeps values of an earlier test out of the file. Packing must follow setUp,
    // because the file is written from the record, not from the single globals.
    ResetGlobalState();
    TaonCount = 60;
    setUp();
    PackModelRecord();
    WriteModelFile(name);
}

// Points 1 and 2 on one spot: the first step divides by zero.
void CoincidingPoints() {
    // No position is set: both points stay where ResetGlobalState leaves them, at distance zero
    // from each other.
    TimeStep = 0.001L;
    B3 = 0.3L, C3 = 0.671L, D3 = 1.2L, A3 = 1;
    IsGravon[1] = IsGravon[2] = 1;
}

// Point 1 flies off so fast that the second step's distances overflow.
void RunawayPoint() {
    // Everything set below overrides this, so the call has to come first.
    CoincidingPoints();
    // Moves the points apart, so that the first step no longer divides by zero and the error can
    // come later.
    PosX[2] = 1;
    // With a time step of 1 the first step carries the point about LDBL_MAX / 3 away, which is
    // still finite. The second step has to square such a distance, and that overflows.
    VelX[1] = LDBL_MAX / 3;
    TimeStep = 1;
}

// The file the literal steps make of the model: the reference for a run.
std::string LiteralResult(const BatchOptions& options) {
    // Loads with the same options as the run, so boxes and settings apply here as well. This
    // replaces the global model state.
    LoadStartState(options);
    for (std::int64_t step = 0; step < options.steps; ++step)
        LiteralAdvanceOneStep();
    // The steps change the globals only. Without packing, the record would not hold the state they
    // reached.
    PackModelRecord();
    return std::string(ModelRecord.begin(), ModelRecord.end());
}

// The step and text of the literal steps' first error.
std::string LiteralError(const BatchOptions& options) {
    LoadStartState(options);
    // Counts from 1, so the number matches the "at step N" of a run: CoincidingPoints gives
    // "Floating point division by zero at step 1".
    for (std::int64_t step = 1; step <= options.steps; ++step) {
        try {
            LiteralAdvanceOneStep();
        } catch (const FloatingPointError& error) {
            return std::string(error.what()) + " at step " + std::to_string(step);
        }
    }
    // Empty means that no step failed. The caller has to check for it before using the text as a
    // reference.
    return "";
}

class BatchRunTest : public ::testing::Test {
  protected:
    // Declared before out, whose initialiser uses it.
    TempFolder folder;
    std::string out = folder.File("out.var");

    // Fields not set here keep the defaults of BatchOptions. Tests change single fields
    // afterwards.
    BatchOptions Options(const std::string& model, std::int64_t steps) {
        BatchOptions options;
        options.model = model;
        options.out = out;
        options.steps = steps;
        return options;
    }
};

struct BoxCase {
    // Filled by position in the case lists, so the order matters: {true, false, false, true} is
    // cool with taoscope.
    bool cool, warm, construction, taoscope;
};

class BatchRunBoxes : public BatchRunTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BatchRunBoxes, WritesWhatTheLiteralStepsMakeOfTheModel) {
    BatchOptions options = Options(Lattice(), 3);
    options.cool = GetParam().cool;
    options.warm = GetParam().warm;
    options.construction = GetParam().construction;
    options.taoscope = GetParam().taoscope;

    RunBatch(options);

    const std::string written = testing::ReadWholeFile(out);
    // A wrong size ends the test before the contents are compared.
    ASSERT_EQ(written.size(), kModelRecordSize);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary records.
    EXPECT_TRUE(written == LiteralResult(options));
    // Guards against steps that do nothing, in which case both sides would equal the input.
    EXPECT_FALSE(written == testing::ReadWholeFile(Lattice()));
}

// Runs options, stopped by SIGINT after step stopAfter (2 or more) when the
// run gets that far; the steps it did.
std::int64_t RunStoppedAfter(const BatchOptions& options, std::int64_t stopAfter) {
    InstallSignalHandling();
    // A signal left from an earlier run would otherwise stop this one too early.
    ForgetStopSignal();
    // The signal comes during the step after the one reported.
    const auto raiseBefore = [stopAfter](std::int64_t done, double) {
        // For stopAfter 5 the signal is raised in the report of step 4, the run still finishes
        // step 5 and step() is 5. A stopAfter of 1 would need a report after 0 steps, and the
        // first report comes after step 1.
        if (done == stopAfter - 1)
            std::raise(SIGINT);
    };
    try {
        // An interval of zero asks for a report after each step, without which the callback could
        // miss the step it waits for.
        RunBatch(options, raiseBefore, std::chrono::seconds(0));
        // When stopAfter is the last step, the signal is raised just before the run ends. Should
        // the run finish normally, the signal is cleared here, and the step count returned is the
        // same either way.
        ForgetStopSignal();
        return options.steps;
    } catch (const StoppedBySignal& stop) {
        ForgetStopSignal();
        return stop.step();
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, BatchRunBoxes,
                         ::testing::Values(BoxCase{false, false, false, false},
                                           BoxCase{true, false, false, true},
                                           BoxCase{true, true, true, false},
                                           BoxCase{false, true, false, true}),
                         [](const auto& info) {
                             const BoxCase& c = info.param;
                             const std::string name = std::string(c.cool ? "Cool" : "") +
                                                      (c.warm ? "Warm" : "") +
                                                      (c.construction ? "Construction" : "") +
                                                      (c.taoscope ? "Taoscope" : "");
                             // With all boxes off the joined name is empty, which gtest does not
                             // accept as a test name.
                             return name.empty() ? std::string("Plain") : name;
                         });

// --- Stopped by a signal and continued from the output --------------------------------------

struct StopCase {
    std::string name;
    // Together with dt these stay the same on every leg, as a user would repeat the options when
    // continuing.
    BoxCase boxes;
    long double dt;
    std::int64_t steps;
    std::vector<std::int64_t> stops;  // the steps after which a signal comes, rising
};

// gtest finds this by argument-dependent lookup and prints the case by name instead of as raw
// bytes.
void PrintTo(const StopCase& stopCase, std::ostream* out) {
    *out << stopCase.name;
}

class BatchRunStops : public BatchRunTest, public ::testing::WithParamInterface<StopCase> {
  protected:
    BatchOptions CaseOptions() {
        const StopCase& stopCase = GetParam();
        BatchOptions options = Options(Lattice(), stopCase.steps);
        options.cool = stopCase.boxes.cool;
        options.warm = stopCase.boxes.warm;
        options.construction = stopCase.boxes.construction;
        options.taoscope = stopCase.boxes.taoscope;
        // Given as a setting, so dt replaces the value of the loaded model each time a leg starts.
        options.settings = {{"dt", stopCase.dt}};
        return options;
    }
};

// Each leg continues from the model the previous one wrote, with the steps
// still to do; the last file is the one the run never stopped writes.
TEST_P(BatchRunStops, ContinuedFromItsOutputEndsBitForBitAsNeverStopped) {
    BatchOptions options = CaseOptions();
    RunBatch(options);
    const std::string unstopped = testing::ReadWholeFile(out);

    const std::int64_t steps = options.steps;
    std::int64_t done = 0;
    std::vector<std::int64_t> legEnds = GetParam().stops;
    // The end of the run counts as the last stop, so the loop also does the final leg.
    legEnds.push_back(steps);
    for (const std::int64_t end : legEnds) {
        BatchOptions leg = options;
        // A leg is asked for all the steps still to do, and only the signal cuts it short. For
        // Plain, 15 steps with stops at 2, 5 and 9, the legs ask for 15, 13, 10 and 6 steps and do
        // 2, 3, 4 and 6.
        leg.steps = steps - done;
        // Named after the steps done before it, so a leg does not write over the file it reads.
        leg.out = folder.File("leg" + std::to_string(done) + ".var");
        const std::int64_t did = RunStoppedAfter(leg, end - done);
        EXPECT_EQ(did, end - done) << "the leg from step " << done;
        done += did;
        // The next leg copies options, and so starts from what this one wrote.
        options.model = leg.out;
    }
    EXPECT_EQ(done, steps);
    EXPECT_TRUE(testing::ReadWholeFile(options.model) == unstopped);
    EXPECT_FALSE(unstopped == testing::ReadWholeFile(Lattice()));
}

// Eight option sets with 27 stops between them, and a chain of ten stops.
INSTANTIATE_TEST_SUITE_P(
    OptionSets, BatchRunStops,
    ::testing::Values(
        StopCase{"Plain", {false, false, false, false}, 0.002L, 15, {2, 5, 9}},
        StopCase{"Cool", {true, false, false, false}, 0.002L, 15, {2, 6, 10, 13}},
        StopCase{"Warm", {false, true, false, false}, 0.002L, 15, {3, 9, 14}},
        StopCase{"CoolTaoscope", {true, false, false, true}, 0.002L, 15, {3, 6, 8}},
        StopCase{"WarmTaoscope", {false, true, false, true}, 0.001L, 15, {4, 6, 12}},
        StopCase{"CoolWarmConstruction", {true, true, true, false}, 0.002L, 15, {2, 4, 7, 11}},
        StopCase{
            "ConstructionTaoscopeSmallDt", {false, false, true, true}, 0.0005L, 15, {2, 4, 6, 10}},
        StopCase{"Everything", {true, true, true, true}, 0.003L, 15, {5, 8, 12}},
        StopCase{"ChainOfTen",
                 {true, true, false, true},
                 0.002L,
                 25,
                 {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}}),
    [](const auto& info) { return info.param.name; });

TEST_F(BatchRunTest, ZeroStepsWriteTheModelUnchanged) {
    // Loading and saving alone must keep each byte of the record.
    RunBatch(Options(Lattice(), 0));
    EXPECT_TRUE(testing::ReadWholeFile(out) == testing::ReadWholeFile(Lattice()));
}

TEST_F(BatchRunTest, ReportsProgressWithTheStepsDone) {
    std::vector<std::int64_t> reported;
    double lastSeconds = 0;
    RunBatch(
        Options(Lattice(), 4),
        [&](std::int64_t done, double seconds) {
            reported.push_back(done);
            // The elapsed time may stand still between two quick steps but must not go back.
            EXPECT_GE(seconds, lastSeconds);
            lastSeconds = seconds;
        },
        std::chrono::steady_clock::duration::zero());
    EXPECT_EQ(reported, (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(BatchRunTest, ShortRunsReportNoProgress) {
    bool reported = false;
    // No interval is passed here, so the default applies, and a run of one step is over before a
    // report is due.
    RunBatch(Options(Lattice(), 1), [&](std::int64_t, double) { reported = true; });
    EXPECT_FALSE(reported);
}

// --- Failures: a message, and nothing written ----------------------------------------------

struct Failure {
    std::string name;
    // Runs after the model name and 5 steps are filled in. It may create the model file or change
    // the options.
    std::function<void(const TempFolder&, BatchOptions&)> setUp;
    std::string message;  // with NAME for the model and OUT for the output file
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

// Replaces the first occurrence only and returns a text without it unchanged, so messages that
// name no file pass through as they are.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class BatchRunFailures : public BatchRunTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(BatchRunFailures, SayWhyAndWriteNothing) {
    // An existing file is a stricter check than a missing one: a failing run must neither truncate
    // nor replace it.
    testing::WriteWholeFile(out, "an older file");
    BatchOptions options = Options(folder.File("model.var"), 5);
    GetParam().setUp(folder, options);
    // Built after setUp, which may have pointed options at other files.
    const std::string expected =
        Replace(Replace(GetParam().message, "NAME", options.model), "OUT", options.out);
    try {
        RunBatch(options);
        ADD_FAILURE() << "no error";
    } catch (const QuendrelError& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
    // MissingOutputFolder sends its output elsewhere, so the older file says nothing about that
    // case.
    if (options.out == out) {
        EXPECT_EQ(testing::ReadWholeFile(out), "an older file");
    }
}

// MissingModel needs no set-up, because nothing has created model.var in the fresh folder. The two
// step errors save a model that loads well and fails only when it is advanced.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRunFailures,
    ::testing::Values(
        Failure{"MissingModel", [](const TempFolder&, BatchOptions&) {},
                "cannot read NAME: File not found"},
        Failure{"ShortModel",
                [](const TempFolder&, BatchOptions& o) {
                    testing::WriteWholeFile(o.model, std::string(100, '\0'));
                },
                "cannot read NAME: Read beyond end of file"},
        Failure{"MissingOutputFolder",
                [](const TempFolder& f, BatchOptions& o) {
                    o.model = Lattice();
                    o.out = f.File("no-such-folder/out.var");
                    o.steps = 1;
                },
                "cannot write OUT: Invalid filename"},
        Failure{"ErrorAtTheFirstStep",
                [](const TempFolder&, BatchOptions& o) { WriteModel(o.model, CoincidingPoints); },
                "Floating point division by zero at step 1"},
        Failure{"ErrorAtALaterStep",
                [](const TempFolder&, BatchOptions& o) { WriteModel(o.model, RunawayPoint); },
                "Floating point overflow at step 2"}),
    [](const auto& info) { return info.param.name; });

// A stop signal that arrives during step 3 ends the run after it.
TEST_F(BatchRunTest, AStopSignalEndsTheRunAfterTheStepAndWritesTheStateReached) {
    InstallSignalHandling();
    ForgetStopSignal();
    const auto raiseAtStep3 = [](std::int64_t done, double) {
        // Raised in the report that follows step 3. The run completes step 4 before it stops,
        // hence the 4 in the checks below.
        if (done == 3)
            std::raise(SIGTERM);
    };
    try {
        RunBatch(Options(Lattice(), 10), raiseAtStep3, std::chrono::seconds(0));
        ADD_FAILURE() << "the run went on";
    } catch (const StoppedBySignal& stop) {
        EXPECT_EQ(stop.signal(), SIGTERM);
        EXPECT_EQ(stop.step(), 4);
        EXPECT_EQ(std::string(stop.what()), "stopped by SIGTERM after step 4");
    }
    ForgetStopSignal();
    // The file holds the whole state after four steps, the same as a run asked for just four.
    EXPECT_TRUE(testing::ReadWholeFile(out) == LiteralResult(Options(Lattice(), 4)));
}

// A model whose point 5 has a quiet NaN for its X coordinate.
void NotANumberAtPoint5() {
    // Loads the lattice over the reset state that WriteModel prepared. Unpacking has to come
    // before the change, or it would overwrite the NaN.
    ReadModelFile(Lattice());
    UnpackModelRecord();
    PosX[5] = std::numeric_limits<Extended>::quiet_NaN();
}

TEST_F(BatchRunTest, CountsTheValuesThatAreNotNumbersInTheModelAndTheResult) {
    WriteModel(folder.File("nan.var"), NotANumberAtPoint5);
    const BatchOptions options = Options(folder.File("nan.var"), 3);
    const BatchResult result = RunBatch(options);
    EXPECT_EQ(result.inputNotNumbers, 1);
    // Within three steps the single NaN reaches all 56 moving points, with six values each: 336 in
    // all.
    EXPECT_EQ(result.resultNotNumbers, 6 * 56);  // every moving point of the lattice
    // The comparison is of bytes, so equal NaNs match here, though as numbers they would compare
    // unequal.
    EXPECT_TRUE(testing::ReadWholeFile(out) == LiteralResult(options));
}

// The failures above with the step count the literal steps give.
TEST_F(BatchRunTest, StepErrorsComeAtTheStepOfTheLiteralSteps) {
    for (const auto& model : {CoincidingPoints, RunawayPoint}) {
        const BatchOptions options = Options(folder.File("model.var"), 5);
        WriteModel(options.model, model);
        const std::string literal = LiteralError(options);
        // Without an error from the literal steps there would be nothing to compare with.
        ASSERT_NE(literal, "");
        try {
            RunBatch(options);
            ADD_FAILURE() << "no error";
        } catch (const StepError& error) {
            EXPECT_EQ(std::string(error.what()), literal);
        }
    }
}

}  // namespace
}  // namespace quendrel::batch
