// SPDX-License-Identifier: GPL-3.0-or-later
// The window's runs: the session's run loop driven until StopRuns, with the
// window's handlers served between two steps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dynamics/DynamicsTesting.h"
#include "model/Global.h"
#include "session/Session.h"

namespace quendrel::session {
namespace {

using quendrel::testing::PlacePoint;

// Records what the loop does after each step and between two steps, and
// presses "Stop" during the given round of message processing.
class RecordingWindow : public RunObserver {
  public:
    RecordingWindow(Session& session, int stopAtCall) : session_(session), stopAtCall_(stopAtCall) {
        session_.run().Observe(*this);
    }
    ~RecordingWindow() override { session_.run().Forget(*this); }

    std::vector<std::string> calls;
    std::vector<Extended> shownPositions;
    // Runs inside the message processing between two steps, with its call number.
    std::function<void(int)> duringMessages;

    void AfterStep(const StepDone& step) override {
        calls.push_back("step " + std::to_string(step.number));
        // The step is counted, and its sub-steps are done, before it is shown.
        EXPECT_EQ(StepNumber, step.number);
        shownPositions.push_back(PosX[1]);
    }

    void Run() {
        session_.RunUntilStopped([this] { ProcessMessages(); });
    }

  private:
    void ProcessMessages() {
        calls.push_back("messages");
        ++messageCalls_;
        if (duringMessages)
            duringMessages(messageCalls_);
        if (messageCalls_ == stopAtCall_)
            session_.StopRuns();
    }

    Session& session_;
    int stopAtCall_;
    int messageCalls_ = 0;
};

class RunUntilStoppedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        quendrel::testing::ResetToReferenceLaw();
        TimeStep = 0.5L;
        PlacePoint(1, 0, 0, 0);
        NewVelX[1] = VelX[1] = 1;  // a lone point drifting along X by 0.5 per step
    }

    Session session;
};

TEST_F(RunUntilStoppedTest, EachStepIsCountedObservedAndFollowedByTheMessagesInOrder) {
    RecordingWindow window(session, 2);
    window.Run();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"step 1", "messages", "step 2", "messages"}));
    EXPECT_EQ(window.shownPositions, (std::vector<Extended>{0.5L, 1}));
    EXPECT_EQ(StepNumber, 2);
    EXPECT_TRUE(session.Stopped());
}

TEST_F(RunUntilStoppedTest, StepNumberCountsOnFromTheStepReached) {
    StepNumber = 41;
    RecordingWindow window(session, 3);
    window.Run();
    EXPECT_EQ(StepNumber, 44);
    EXPECT_EQ(window.calls[0], "step 42");
    EXPECT_EQ(window.calls[4], "step 44");
}

TEST_F(RunUntilStoppedTest, StepCounterWrapsAroundLikeA32BitInteger) {
    StepNumber = 2147483647;
    RecordingWindow window(session, 2);
    window.Run();
    EXPECT_EQ(StepNumber, -2147483647);
    EXPECT_EQ(window.calls[0], "step -2147483648");
}

TEST_F(RunUntilStoppedTest, AStopDuringTheFirstStepStillEndsItCounted) {
    StepNumber = 7;
    StepFunction stopAtOnce([this](const StepDone&) { session.StopRuns(); });
    session.run().Observe(stopAtOnce);
    RecordingWindow window(session, 0);
    window.Run();
    session.run().Forget(stopAtOnce);
    EXPECT_EQ(StepNumber, 8);
    EXPECT_EQ(PosX[1], 0.5L);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"step 8"}));
}

TEST_F(RunUntilStoppedTest, StepsCountEvenWhenNothingCanMove) {
    TaonCount = 4;
    RecordingWindow window(session, 5);
    window.Run();
    EXPECT_EQ(StepNumber, 5);
    EXPECT_EQ(PosX[1], 0);
    EXPECT_EQ(NewPosX[1], 0);
}

TEST_F(RunUntilStoppedTest, ChangesMadeDuringMessagesTakeEffectAtTheNextStep) {
    RecordingWindow window(session, 3);
    window.duringMessages = [](int call) {
        if (call == 1)
            TimeStep = 0;  // a parameter edit between two steps
    };
    window.Run();
    EXPECT_EQ(window.shownPositions, (std::vector<Extended>{0.5L, 0.5L, 0.5L}));
}

TEST_F(RunUntilStoppedTest, NestedRunStartedDuringMessagesEndsTheOuterRunToo) {
    // During the second step the user presses Stop and then Go again: the
    // second press starts a run inside the message processing.
    RecordingWindow outer(session, 0);
    std::vector<std::string> inner;
    outer.duringMessages = [&](int call) {
        if (call != 2)
            return;
        session.StopRuns();  // Stop
        int innerCalls = 0;  // Go
        session.RunUntilStopped([&] {
            inner.push_back("messages");
            if (++innerCalls == 3)
                session.StopRuns();
        });
    };
    outer.Run();

    EXPECT_EQ(StepNumber, 5);  // the outer run did not write its own count again
    // The outer observer sees the inner run's steps too: it observes the
    // session, not a drive.
    EXPECT_EQ(outer.calls, (std::vector<std::string>{"step 1", "messages", "step 2", "messages",
                                                     "step 3", "step 4", "step 5"}));
    EXPECT_EQ(inner.size(), 3u);
    EXPECT_EQ(PosX[1], 2.5L);
}

TEST_F(RunUntilStoppedTest, FloatingPointErrorLeavesTheLoopBeforeTheStepIsCounted) {
    PlacePoint(2, 0, 0, 0);  // on top of point 1
    StepNumber = 10;
    RecordingWindow window(session, 100);
    quendrel::testing::ExpectFloatingPointError([&] { window.Run(); },
                                                FloatingPointError::Kind::DivisionByZero);
    EXPECT_EQ(StepNumber, 10);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_FALSE(session.Stopped());
}

}  // namespace
}  // namespace quendrel::session
