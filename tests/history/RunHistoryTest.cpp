// SPDX-License-Identifier: GPL-3.0-or-later
// The bookkeeping of a history: checkpoints thinned under the memory bound,
// the log of options, step numbers, truncation.

#include "history/RunHistory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/Integration.h"
#include "model/Global.h"

namespace quendrel {
namespace {

using Checkpoint = RunHistory::Checkpoint;

// Two points drifting apart: cheap steps.
void PlaceTwoPoints() {
    testing::ResetToReferenceLaw();
    // Set after the reset so that the reset cannot override it; the options test below expects
    // this value.
    TimeStep = 0.01L;
    testing::PlacePoint(1, 0, 0, 0);
    testing::PlacePoint(2, 0.5L, 0, 0);
}

// RecordStep takes no arguments and reads the globals, so the model and its step number must both
// have moved on before it is called.
void Steps(RunHistory& history, int count) {
    for (int k = 0; k < count; ++k) {
        AdvanceOneStep();
        StepNumber = NextStepNumber(StepNumber);
        history.RecordStep();
    }
}

// Whether every position that is a multiple of the interval, and only those
// besides pinned ones, has a checkpoint.
void ExpectCheckpointsOnMultiplesOfTheInterval(const RunHistory& history) {
    const std::int64_t k = history.Interval();
    std::size_t expected = 0;
    for (std::int64_t p = 0; p <= history.LastPosition(); ++p) {
        const Checkpoint& nearest = history.NearestCheckpoint(p);
        if (p % k == 0) {
            ++expected;
            EXPECT_EQ(nearest.position, p);
        } else {
            // With an interval of 16, position 37 must find the checkpoint at 32.
            EXPECT_EQ(nearest.position, p - p % k) << "position " << p;
        }
    }
    // The exact count also rules out surplus checkpoints, so this check suits only histories
    // without a pinned one off the multiples.
    EXPECT_EQ(history.CheckpointCount(), expected);
}

class RunHistoryThinning : public ::testing::TestWithParam<int> {};

TEST_P(RunHistoryThinning, StaysWithinTheBoundWithCheckpointsEveryIntervalSteps) {
    PlaceTwoPoints();
    const int capacity = GetParam();  // checkpoints the bound holds besides the log
    RunHistory history(capacity * RunHistory::kCheckpointBytes +
                       64 * sizeof(RunHistory::OptionChange));
    history.Begin();

    // 97 is odd, so rounds also end between checkpoints; the six make 582 steps.
    for (int round = 0; round < 6; ++round) {
        Steps(history, 97);
        EXPECT_LE(history.MemoryUsed(), history.MemoryBound());
        ExpectCheckpointsOnMultiplesOfTheInterval(history);
    }
    const std::int64_t k = history.Interval();
    EXPECT_EQ(k & (k - 1), 0) << "a power of two";
    // Thinned no more than needed: half the interval would not fit.
    if (k > 1) {
        // With a capacity of 3 and 582 steps, interval 256 needs checkpoints at 0, 256 and 512,
        // while 128 would need five.
        EXPECT_GT(history.LastPosition() / (k / 2) + 1, capacity);
    }
}

// At 1000 all 583 positions fit and the interval stays 1; the smaller bounds force thinning.
INSTANTIATE_TEST_SUITE_P(Bounds, RunHistoryThinning, ::testing::Values(3, 8, 50, 1000));

TEST(RunHistory, ALowerBoundThinsAtOnceAndPinnedCheckpointsStay) {
    PlaceTwoPoints();
    RunHistory history;
    history.Begin();
    Steps(history, 40);
    history.RecordChange();  // pinned at 40
    Steps(history, 60);
    EXPECT_EQ(history.Interval(), 1);
    EXPECT_EQ(history.CheckpointCount(), 101u);

    history.SetMemoryBound(2 * RunHistory::kCheckpointBytes + sizeof(RunHistory::OptionChange));

    // The pinned checkpoint at 40 takes one of the two places. Interval 64 would still need 0, 40
    // and 64; at 128 only 0 and 40 remain.
    EXPECT_EQ(history.Interval(), 128);
    EXPECT_EQ(history.CheckpointCount(), 2u);  // 0 and the pinned 40
    EXPECT_EQ(history.NearestCheckpoint(100).position, 40);
    // The search looks only backwards: 40 is closer to 39 but holds a later state.
    EXPECT_EQ(history.NearestCheckpoint(39).position, 0);
}

TEST(RunHistory, LogsTheOptionsOfEachStepOnlyWhenTheyChange) {
    PlaceTwoPoints();
    RunHistory history;
    history.Begin();
    Steps(history, 5);
    controls::Cool = true;
    Steps(history, 5);
    TimeStep = 0.02L;
    controls::Taoscope = true;
    Steps(history, 5);

    // The options at Begin, then Cool, then TimeStep and Taoscope together, which share an entry
    // because they changed before the same step.
    EXPECT_EQ(history.OptionChangeCount(), 3u);
    EXPECT_FALSE(history.OptionsAt(0).Cool);
    // OptionsAt(p) gives the options step p was made with, so a change made at position 5 first
    // shows at 6.
    EXPECT_FALSE(history.OptionsAt(5).Cool);
    EXPECT_TRUE(history.OptionsAt(6).Cool);
    EXPECT_EQ(history.OptionsAt(10).numbers[0], 0.01L);
    EXPECT_EQ(history.OptionsAt(11).numbers[0], 0.02L);
    EXPECT_TRUE(history.OptionsAt(15).Taoscope);
    EXPECT_TRUE(history.OptionsAt(15).Cool);
}

TEST(RunHistory, StepNumbersCountOnFromTheCheckpointsAndWrap) {
    PlaceTwoPoints();
    StepNumber = 2147483646;
    RunHistory history;
    history.Begin();
    Steps(history, 3);
    EXPECT_EQ(history.StepNumberAt(0), 2147483646);
    EXPECT_EQ(history.StepNumberAt(1), 2147483647);
    // Written as a difference because 2147483648 does not fit a 32-bit int, so its negative cannot
    // be written as an int literal.
    EXPECT_EQ(history.StepNumberAt(2), -2147483647 - 1);
    EXPECT_EQ(history.StepNumberAt(3), StepNumber);
}

// A typed step finds its position; a step the history does not show finds
// the last position before it.
TEST(RunHistory, FindsThePositionOfAStep) {
    PlaceTwoPoints();
    StepNumber = 100;
    RunHistory history;
    history.Begin();
    Steps(history, 40);
    EXPECT_EQ(history.PositionOfStep(100), 0);
    EXPECT_EQ(history.PositionOfStep(117), 17);
    EXPECT_EQ(history.PositionOfStep(140), 40);
    EXPECT_EQ(history.PositionOfStep(99), 0);
    EXPECT_EQ(history.PositionOfStep(1000), 40);
    for (std::int64_t position : {0, 5, 33})
        EXPECT_EQ(history.PositionOfStep(history.StepNumberAt(position)), position);
}

TEST(RunHistory, TruncationForgetsLaterCheckpointsAndOptions) {
    PlaceTwoPoints();
    RunHistory history;
    history.Begin();
    Steps(history, 10);
    controls::Warm = true;
    Steps(history, 10);

    history.TruncateAfter(12);

    EXPECT_EQ(history.LastPosition(), 12);
    EXPECT_EQ(history.CheckpointCount(), 13u);
    // Warm took effect at step 11, which is before the cut, so its entry stays beside the first
    // one.
    EXPECT_EQ(history.OptionChangeCount(), 2u);
    controls::Warm = false;
    Steps(history, 1);
    // The next step is compared with the last entry kept, so switching Warm off adds a new one.
    EXPECT_EQ(history.OptionChangeCount(), 3u);
    EXPECT_FALSE(history.OptionsAt(13).Warm);
}

TEST(RunHistory, BeginStartsAfreshAndNothingIsRecordedBeforeIt) {
    PlaceTwoPoints();
    RunHistory history;
    EXPECT_FALSE(history.Active());
    // Without Begin there is no position 0 for a step to follow.
    EXPECT_THROW(history.RecordStep(), std::logic_error);
    history.Begin();
    Steps(history, 9);
    history.Begin();
    EXPECT_TRUE(history.Active());
    EXPECT_EQ(history.LastPosition(), 0);
    EXPECT_EQ(history.CheckpointCount(), 1u);
    // Positions start again at 0, but the model's own step number goes on.
    EXPECT_EQ(history.StepNumberAt(0), 9);
    history.Clear();
    EXPECT_FALSE(history.Active());
}

}  // namespace
}  // namespace quendrel
