// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/Integration.h"
#include "model/Global.h"

namespace quendrel {
namespace {

using testing::PlacePoint;

// Records what the loop asks of the window and presses "Stop" during the
// message processing of the given step.
class RecordingHost : public RunHost {
  public:
    explicit RecordingHost(int stopAtCall) : stopAtCall_(stopAtCall) {}

    std::vector<std::string> calls;
    // Runs inside the message processing of each step, with its call number.
    std::function<void(int)> duringMessages;

    void ShowStepNumber(Integer step) override {
        calls.push_back("show " + std::to_string(step));
        // The step is counted, and its sub-steps are done, before it is shown.
        EXPECT_EQ(StepNumber, step);
        shownPositions.push_back(PosX[1]);
    }
    void RedrawPicture() override { calls.push_back("redraw"); }
    void RefreshListing() override { calls.push_back("list"); }
    void ProcessMessages() override {
        calls.push_back("messages");
        ++messageCalls_;
        if (duringMessages)
            duringMessages(messageCalls_);
        if (messageCalls_ == stopAtCall_)
            Stopped = true;
    }

    std::vector<Extended> shownPositions;

  private:
    int stopAtCall_;
    int messageCalls_ = 0;
};

class RunLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ResetToReferenceLaw();
        TimeStep = 0.5L;
        PlacePoint(1, 0, 0, 0);
        NewVelX[1] = VelX[1] = 1;  // a lone point drifting along X by 0.5 per step
    }
};

TEST_F(RunLoopTest, EachStepAdvancesCountsRedrawsAndProcessesMessagesInOrder) {
    RecordingHost host(2);
    RunLoop(0, host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show 1", "redraw", "messages", "show 2",
                                                    "redraw", "messages"}));
    EXPECT_EQ(host.shownPositions, (std::vector<Extended>{0.5L, 1}));
    EXPECT_EQ(StepNumber, 2);
}

TEST_F(RunLoopTest, ListingIsRefreshedOnlyWhileShowListingIsTicked) {
    RecordingHost host(3);
    controls::ShowList = true;
    host.duringMessages = [](int call) { controls::ShowList = call != 1; };
    RunLoop(0, host);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"show 1", "redraw", "list", "messages", "show 2", "redraw",
                                        "messages", "show 3", "redraw", "list", "messages"}));
}

TEST_F(RunLoopTest, StepNumberCountsOnFromTheStartStep) {
    StepNumber = 41;
    RecordingHost host(3);
    RunLoop(StepNumber, host);
    EXPECT_EQ(StepNumber, 44);
    EXPECT_EQ(host.calls[0], "show 42");
    EXPECT_EQ(host.calls[6], "show 44");
}

TEST_F(RunLoopTest, StepCounterWrapsAroundLikeA32BitInteger) {
    RecordingHost host(2);
    RunLoop(2147483647, host);
    EXPECT_EQ(StepNumber, -2147483647);
    EXPECT_EQ(host.calls[0], "show -2147483648");
}

TEST_F(RunLoopTest, AStepAlreadyStoppedStillRunsOnce) {
    Stopped = true;
    RecordingHost host(0);
    RunLoop(7, host);
    EXPECT_EQ(StepNumber, 8);
    EXPECT_EQ(PosX[1], 0.5L);
    EXPECT_EQ(host.calls.size(), 3u);
}

TEST_F(RunLoopTest, StepsCountEvenWhenNothingCanMove) {
    TaonCount = 4;
    RecordingHost host(5);
    RunLoop(0, host);
    EXPECT_EQ(StepNumber, 5);
    EXPECT_EQ(PosX[1], 0);
    EXPECT_EQ(NewPosX[1], 0);
}

TEST_F(RunLoopTest, ChangesMadeDuringMessagesTakeEffectAtTheNextStep) {
    RecordingHost host(3);
    host.duringMessages = [](int call) {
        if (call == 1)
            TimeStep = 0;  // a parameter edit between two steps
    };
    RunLoop(0, host);
    EXPECT_EQ(host.shownPositions, (std::vector<Extended>{0.5L, 0.5L, 0.5L}));
}

TEST_F(RunLoopTest, NestedRunStartedDuringMessagesEndsTheOuterRunToo) {
    // During the second step the user presses Stop and then Go again: the
    // second press starts a run inside the message processing.
    RecordingHost outer(0);
    RecordingHost inner(3);
    outer.duringMessages = [&inner](int call) {
        if (call != 2)
            return;
        Stopped = true;   // Stop
        Stopped = false;  // Go
        RunLoop(StepNumber, inner);
    };
    RunLoop(0, outer);

    EXPECT_EQ(StepNumber, 5);  // the outer run did not write its own count again
    EXPECT_EQ(outer.calls, (std::vector<std::string>{"show 1", "redraw", "messages", "show 2",
                                                     "redraw", "messages"}));
    EXPECT_EQ(inner.calls.front(), "show 3");
    EXPECT_EQ(inner.calls.size(), 9u);
    EXPECT_EQ(PosX[1], 2.5L);
}

TEST_F(RunLoopTest, FloatingPointErrorLeavesTheLoopBeforeTheStepIsCounted) {
    PlacePoint(2, 0, 0, 0);  // on top of point 1
    StepNumber = 10;
    RecordingHost host(100);
    testing::ExpectFloatingPointError([&] { RunLoop(StepNumber, host); },
                                      FloatingPointError::Kind::DivisionByZero);
    EXPECT_EQ(StepNumber, 10);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(Stopped);
}

}  // namespace
}  // namespace quendrel
