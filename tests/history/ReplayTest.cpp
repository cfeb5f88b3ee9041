// SPDX-License-Identifier: GPL-3.0-or-later
// Reproducing steps of a run from its history, bit for bit against the states
// the straight run passed through, with options changed in the middle.

#include "history/Replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "dynamics/Energy.h"
#include "history/HistoryTesting.h"
#include "history/RunHistory.h"
#include "model/Global.h"
#include "model/ModelState.h"

namespace quendrel {
namespace {

using testing::RecordingRun;

// Records runs of a shaken lattice into a history too small to keep a checkpoint for each step,
// then asks a Replayer for chosen positions and compares its answers bit for bit with the states
// captured as the run passed them. The fixture loads the model and begins the history; a test then
// schedules its option changes, runs, and builds its Replayers afterwards. The recorded run's
// states and energy totals are indexed by history position, with 0 the state before the first
// step, so they serve as the reference.
constexpr std::int64_t kSteps = 240;

class ReplayTest : public ::testing::Test {
  protected:
    // Small enough that the history thins itself several times.
    static constexpr std::size_t kBound = 12 * RunHistory::kCheckpointBytes;

    void SetUp() override {
        // The model must be in place first, since Begin takes position 0 from what the globals
        // hold.
        testing::LoadShakenLattice();
        history.Begin();
    }

    // Every option the log keeps changes at least once during the run.
    void ScheduleOptionChanges() {
        run.changes[20] = [] { controls::Cool = true; };
        run.changes[45] = [] { controls::Cool = false, controls::Warm = true; };
        run.changes[70] = [] { controls::Construction = true; };
        run.changes[90] = [] { controls::Taoscope = true; };
        run.changes[111] = [] { TimeStep = 0.015L; };
        // Positions 130 and 131 are neighbours, so two entries of the log follow each other with a
        // single step between them.
        run.changes[130] = [] { C3 = 0.7L, A3 = 1.1L; };
        run.changes[131] = [] { controls::Warm = false, controls::Cool = true; };
        run.changes[170] = [] { controls::Construction = false, controls::Cool = false; };
        run.changes[200] = [] { controls::Taoscope = false, TimeStep = 0.02L; };
    }

    // An empty result means equal states. The Replayer is taken by reference, so the place it has
    // reached carries over to the next call.
    std::string DifferenceAt(Replayer& replayer, std::int64_t position) {
        return FirstDifference(replayer.StateAt(position), run.states[position]);
    }

    // Declared before run, which is constructed with it; members are built in the order of their
    // declaration.
    RunHistory history{kBound};
    RecordingRun run{history, kSteps};
};

TEST_F(ReplayTest, TenRandomStepsAreReproducedBitForBitDespiteOptionChanges) {
    ScheduleOptionChanges();
    run.Run();
    ASSERT_EQ(history.LastPosition(), kSteps);
    // Without thinning each position would have its own checkpoint and nothing would be replayed.
    // At interval 16 the 241 positions would need 16 checkpoints, more than the 12 the bound
    // holds.
    ASSERT_GT(history.Interval(), 4) << "the history should have been thinned";
    // One entry for the options at Begin and one for each of the nine scheduled changes.
    ASSERT_GE(history.OptionChangeCount(), 10u);

    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::int64_t> anyStep(1, kSteps);
    for (int k = 0; k < 10; ++k) {
        const std::int64_t position = anyStep(random);
        Replayer replayer(history);  // a fresh one starts from a checkpoint
        EXPECT_EQ(DifferenceAt(replayer, position), "") << "step " << position;
    }
}

// The energy totals the run's cooled and warmed steps moved are those it had
// at the step, reached from a checkpoint or going forward step by step.
TEST_F(ReplayTest, TheEnergyMovedByCoolingAndWarmingIsThatOfTheStep) {
    ScheduleOptionChanges();
    run.Run();
    ASSERT_GT(history.Interval(), 4);
    // Had nothing been moved, the comparisons below would only compare zero with zero.
    ASSERT_GT(run.moved.back().removedByCooling, 0);
    ASSERT_GT(run.moved.back().addedByWarming, 0);
    const auto expectTotalsOf = [this](Replayer& replayer, std::int64_t p) {
        // StateAt comes first because EnergyMovedThere speaks of the position reproduced last.
        replayer.StateAt(p);
        const EnergyTransfers& there = replayer.EnergyMovedThere();
        EXPECT_TRUE(SameBits(there.removedByCooling, run.moved[p].removedByCooling)) << p;
        EXPECT_TRUE(SameBits(there.addedByWarming, run.moved[p].addedByWarming)) << p;
    };
    Replayer forward(history);
    for (std::int64_t p = 0; p <= kSteps; ++p)
        expectTotalsOf(forward, p);
    // The interval is a power of two, so a stride of 7 lands at varying distances from the
    // checkpoints.
    for (std::int64_t p = 1; p <= kSteps; p += 7) {
        Replayer fresh(history);  // from the nearest checkpoint
        expectTotalsOf(fresh, p);
    }
    EXPECT_TRUE(SameBits(EnergyMoved.removedByCooling, run.moved.back().removedByCooling))
        << "the program's own totals are unchanged";
}

TEST_F(ReplayTest, TheOptionChangesMatterToTheSteps) {
    // Without this test, a Replayer that ignored the option log could still pass the others, if
    // the options made no difference to the steps.
    RecordingRun plain(history, kSteps);
    plain.Run();
    const ModelState unchanged = ModelState::Capture();
    testing::LoadShakenLattice();
    history.Begin();
    ScheduleOptionChanges();
    run.Run();
    EXPECT_NE(FirstDifference(ModelState::Capture(), unchanged), "");
}

TEST_F(ReplayTest, ReplayLeavesTheProgramAsItWas) {
    ScheduleOptionChanges();
    run.Run();
    controls::Cool = true;
    controls::Warm = false;
    // Marks in globals used for drawing: a replay that overwrote them without putting them back
    // would be caught below.
    RotatedX[3] = 1.25L;
    ScreenY[4] = 77;
    Rot.Rot12 = 0.5L;
    const ModelState before = ModelState::Capture();

    Replayer replayer(history);
    replayer.StateAt(150);

    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    EXPECT_TRUE(controls::Cool);
    EXPECT_FALSE(controls::Warm);
    EXPECT_EQ(RotatedX[3], 1.25L);
    EXPECT_EQ(ScreenY[4], 77);
    EXPECT_EQ(Rot.Rot12, 0.5L);
}

TEST_F(ReplayTest, GoingForwardContinuesFromTheLastReproducedStep) {
    ScheduleOptionChanges();
    run.Run();
    Replayer replayer(history);
    const std::int64_t interval = history.Interval();
    // One past a checkpoint, so exactly one step has to be replayed.
    const std::int64_t first = 3 * interval + 1;
    ASSERT_LT(first + interval, kSteps);
    ASSERT_EQ(DifferenceAt(replayer, first), "");
    const std::int64_t afterFirst = replayer.StepsReplayed();
    EXPECT_EQ(afterFirst, 1);

    for (std::int64_t p = first + 1; p < first + interval; ++p)
        ASSERT_EQ(DifferenceAt(replayer, p), "") << "step " << p;

    // The loop asks for interval - 1 positions, but the last, 4 * interval, has its own
    // checkpoint. With an interval of 32 it covers 98 to 128 and replays 30 steps.
    EXPECT_EQ(replayer.StepsReplayed(), afterFirst + interval - 2);
    // Going back starts again from a checkpoint.
    EXPECT_EQ(DifferenceAt(replayer, first - 1), "");
}

TEST_F(ReplayTest, AChangeInPlaceAndASecondRunAreReproduced) {
    run.Run();
    for (int i = 1; i <= TaonCount; ++i)
        VelX[i] = VelY[i] = VelZ[i] = NewVelX[i] = NewVelY[i] = NewVelZ[i] = 0;
    history.RecordChange();
    // RecordChange adds no position, so the last position now stands for the changed state.
    run.states.back() = ModelState::Capture();
    run.changes[kSteps + 10] = [] { controls::Cool = true; };
    run.Run();
    ASSERT_EQ(history.LastPosition(), 2 * kSteps);

    Replayer replayer(history);
    for (const std::int64_t p : {kSteps - 1, kSteps, kSteps + 1, kSteps + 11, 2 * kSteps - 3})
        EXPECT_EQ(DifferenceAt(replayer, p), "") << "step " << p;
}

TEST_F(ReplayTest, ContinuingFromAnEarlierStepForgetsTheStepsAfterIt) {
    ScheduleOptionChanges();
    run.Run();
    const std::int64_t from = 101;
    Replayer(history).StateAt(from).Restore();
    // Position 101 itself stays, so the branch's 60 steps end at 161.
    history.TruncateAfter(from);
    run.states.resize(from + 1);
    controls::Cool = true;  // the new branch runs otherwise
    run.changes.clear();
    RecordingRun branch(history, 60);
    branch.Run();
    // The branch's first state is position 101 again and is skipped, or every later index would be
    // off by one.
    run.states.insert(run.states.end(), branch.states.begin() + 1, branch.states.end());

    ASSERT_EQ(history.LastPosition(), from + 60);
    Replayer replayer(history);
    for (const std::int64_t p : {from - 7, from, from + 1, from + 33, from + 60})
        EXPECT_EQ(DifferenceAt(replayer, p), "") << "step " << p;
}

}  // namespace
}  // namespace quendrel
