// SPDX-License-Identifier: GPL-3.0-or-later
// Movie frames: which steps they show, their size, and their pixels against
// the picture the run itself drew at those steps.

#include "history/MovieFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "history/HistoryTesting.h"
#include "model/Global.h"
#include "support/InMemoryCanvas.h"
#include "view/Pictures.h"

namespace quendrel {
namespace {

using Positions = std::vector<std::int64_t>;

// The first two tests check the arithmetic of frame positions and frame sizes against tables of
// cases. The last one runs the lattice while drawing a picture after each step, then has a
// replayer draw chosen steps again from the history and compares the two pixel by pixel. Both
// drawings read the view from the same global variables, so the view is set once before the run
// and must stay as it is until the last frame is compared.
struct PositionsCase {
    std::int64_t first, last, every;
    Positions expected;
};

class MovieFramePositionsTest : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(MovieFramePositionsTest, EveryNthStepFromFirstToLast) {
    const PositionsCase& c = GetParam();
    EXPECT_EQ(MovieFramePositions(c.first, c.last, c.every), c.expected);
}

// The last step appears only if the stride lands on it: 0 to 11 by 5 ends at 10, since 15 is past
// the end. A first step after the last gives no frames, and a stride of 0 counts as 1.
INSTANTIATE_TEST_SUITE_P(Ranges, MovieFramePositionsTest,
                         ::testing::Values(PositionsCase{0, 10, 5, {0, 5, 10}},
                                           PositionsCase{0, 11, 5, {0, 5, 10}},
                                           PositionsCase{3, 6, 1, {3, 4, 5, 6}},
                                           PositionsCase{7, 7, 10, {7}}, PositionsCase{8, 7, 1, {}},
                                           PositionsCase{0, 2, 0, {0, 1, 2}}));

struct SizeCase {
    int width, height;
    FrameSize expected;
};

class MovieFrameSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MovieFrameSizeTest, PadsToEvenSizes) {
    EXPECT_EQ(MovieFrameSize(GetParam().width, GetParam().height), GetParam().expected);
}

// An odd side grows by one, 641 to 642, and an even one stays, except that 0 becomes 2, so no
// frame is empty.
INSTANTIATE_TEST_SUITE_P(Sizes, MovieFrameSizeTest,
                         ::testing::Values(SizeCase{640, 480, {640, 480}},
                                           SizeCase{641, 480, {642, 480}},
                                           SizeCase{640, 377, {640, 378}}, SizeCase{1, 1, {2, 2}},
                                           SizeCase{0, 0, {2, 2}}));

// The picture as the run drew it after each step, at the view of the test.
class FrameRecordingRun : public testing::RecordingRun {
  public:
    FrameRecordingRun(RunHistory& history, std::int64_t steps) : RecordingRun(history, steps) {}

    // frames[0] is the picture after step 1, whereas states[0] of the base class is the state
    // before any step.
    std::vector<testing::InMemoryCanvas> frames;

    // Draws before the option change due after this step is made, so the picture shows the options
    // the step ran with.
    void AfterStep(const session::StepDone& step) override {
        RecordingRun::AfterStep(step);
        frames.emplace_back(kWidth, kHeight);
        PictureArea area{frames.back(), kWidth, kHeight, true};
        DrawTaons(area);
    }

    static constexpr int kWidth = 320, kHeight = 240;
};

void ExpectSamePixels(const testing::InMemoryCanvas& actual,
                      const testing::InMemoryCanvas& expected, std::int64_t position) {
    // Counted rather than checked one by one, so a bad frame gives one message and not thousands.
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            differing += actual.Pixel(x, y) == expected.Pixel(x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "pixels differ at step " << position;
}

TEST(HistoryFrames, AreThePicturesTheRunDrewWithTheScopeOfEachStep) {
    testing::LoadShakenLattice();
    Scale = 150;
    CenterX = FrameRecordingRun::kWidth / 2;
    CenterY = FrameRecordingRun::kHeight / 2;
    Theta = 0.4L, Psi = 0.3L, Phi = 0.2L;
    controls::Diagonal = true;
    RunHistory history(8 * RunHistory::kCheckpointBytes);
    history.Begin();
    FrameRecordingRun run(history, 60);
    // The scope is on for steps 21 to 40, and cooling starts with step 41.
    run.changes[20] = [] { controls::Taoscope = true; };
    run.changes[40] = [] { controls::Taoscope = false, controls::Cool = true; };
    run.Run();
    // Makes sure the history does not hold a checkpoint for each step, so that some frames need
    // steps run again.
    ASSERT_GT(history.Interval(), 1);

    Replayer replayer(history);
    // Gives 1, 8, 15 and so on to 57: the scope is on at 22, 29 and 36, and off at the others.
    for (const std::int64_t p : MovieFramePositions(1, 60, 7)) {
        testing::InMemoryCanvas frame(FrameRecordingRun::kWidth, FrameRecordingRun::kHeight);
        PictureArea area{frame, FrameRecordingRun::kWidth, FrameRecordingRun::kHeight, true};
        DrawHistoryFrame(replayer, p, area);
        ExpectSamePixels(frame, run.frames[p - 1], p);
        EXPECT_EQ(frame.textCalls().size(), run.frames[p - 1].textCalls().size());
    }
    // The program's picture state is its own again.
    EXPECT_FALSE(controls::Taoscope);
    // The last frame drawn was step 57, yet the model must stand at step 60, where the run ended.
    EXPECT_EQ(FirstDifference(ModelState::Capture(), run.states.back()), "");
}

}  // namespace
}  // namespace quendrel
