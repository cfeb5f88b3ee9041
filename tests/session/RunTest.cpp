// SPDX-License-Identifier: GPL-3.0-or-later
// The one run loop: step numbers, observers, stop requests, the state kept
// when the law fails, and the values that are not numbers.

#include "session/Run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "dynamics/DynamicsTesting.h"
#include "model/Global.h"
#include "session/EngineState.h"

namespace quendrel::session {
namespace {

using quendrel::testing::PlacePoint;

// The engine's variables are global, so each test resets them and places one point. Alone it feels
// no force and keeps its speed of 1, so after n steps it stands at 0.5 n, which binary floating
// point holds exactly.
class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        quendrel::testing::ResetToReferenceLaw();
        TimeStep = 0.5L;
        PlacePoint(1, 0, 0, 0);
        NewVelX[1] = VelX[1] = 1;  // a lone point drifting along X by 0.5 per step
    }

    session::Run run;
};

// Writes what each observer saw, in the order they were called.
struct Witness : RunObserver {
    Witness(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void AfterStep(const StepDone& step) override {
        log.push_back(name + " " + std::to_string(step.ofRun) + "/" + std::to_string(step.number) +
                      " x=" + std::to_string(static_cast<double>(PosX[1])));
        EXPECT_EQ(StepNumber, step.number);
    }
    std::vector<std::string>& log;
    std::string name;
};

TEST_F(RunTest, ObserversSeeEachCountedStepInTheOrderTheyWereRegistered) {
    std::vector<std::string> log;
    Witness first(log, "a"), second(log, "b"), gone(log, "c");
    run.Observe(first);
    // c is registered between the other two, so forgetting it also checks that the order of those
    // left is kept.
    run.Observe(gone);
    run.Observe(second);
    run.Forget(gone);
    // Starting at 7 keeps the two counts apart: the first step is 1 of the drive and number 8 of
    // the engine, logged as 1/8.
    StepNumber = 7;

    EXPECT_EQ(run.Steps(2), 2);

    EXPECT_EQ(log, (std::vector<std::string>{"a 1/8 x=0.500000", "b 1/8 x=0.500000",
                                             "a 2/9 x=1.000000", "b 2/9 x=1.000000"}));
    EXPECT_EQ(StepNumber, 9);
}

struct WrapCase {
    Integer start;
    Integer after;
};

class StepNumberWrap : public RunTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(StepNumberWrap, CountsLikeA32BitRegister) {
    StepNumber = GetParam().start;
    run.Steps(1);
    EXPECT_EQ(StepNumber, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Run, StepNumberWrap,
                         ::testing::Values(WrapCase{0, 1},
                                           WrapCase{std::numeric_limits<Integer>::max(),
                                                    std::numeric_limits<Integer>::min()},
                                           WrapCase{-1, 0}));

TEST_F(RunTest, AStopRequestEndsTheDriveAfterTheStepAndTheNextDriveStartsAfresh) {
    // The request comes from inside step 3, which is still completed and counted. The next drive
    // makes steps 4 and 5, so this observer stays quiet and only a leftover request could cut it
    // short.
    StepFunction stopAtThird([this](const StepDone& step) {
        if (step.number == 3)
            run.RequestStop();
    });
    run.Observe(stopAtThird);

    EXPECT_EQ(run.UntilStopped(), 3);
    EXPECT_EQ(PosX[1], 1.5L);
    EXPECT_EQ(run.Steps(2), 2);
    EXPECT_EQ(StepNumber, 5);
}

TEST_F(RunTest, WhileAsksItsConditionBeforeEachStep) {
    int asked = 0;
    // The condition holds for 1 to 4 and fails at 5: four steps but five questions, the last of
    // which ends the drive.
    EXPECT_EQ(run.While([&asked] { return ++asked <= 4; }), 4);
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(StepNumber, 4);
}

TEST_F(RunTest, AFailingStepLeavesTheStateOfTheLastCompletedStep) {
    EngineState afterSecond;
    StepFunction collide([&afterSecond](const StepDone& step) {
        if (step.ofRun == 2) {
            PlacePoint(2, PosX[1], PosY[1], PosZ[1]);  // on top of point 1
            // Captured after the point is placed, so the collision belongs to the expected state
            // and only traces of the third step could differ.
            afterSecond = EngineState::Capture();
        }
    });
    run.Observe(collide);
    StepNumber = 40;

    try {
        run.Steps(10);
        FAIL() << "the third step should fail";
    } catch (const StepFailed& failure) {
        EXPECT_EQ(failure.kind(), FloatingPointError::Kind::DivisionByZero);
        EXPECT_EQ(failure.stepOfRun(), 3);
        // The failure names the step that was attempted, 40 + 3 = 43, while StepNumber stays at
        // 42, the last one completed.
        EXPECT_EQ(failure.stepNumber(), 43);
    }
    EXPECT_EQ(FirstDifference(EngineState::Capture(), afterSecond), "");
    EXPECT_EQ(StepNumber, 42);
}

TEST_F(RunTest, CountsWhatIsNotANumberBeforeAndAfterTheDrive) {
    PosY[3] = NewPosY[3] = NAN;
    B2 = NAN;
    run.Steps(1);
    // PosY[3] and NewPosY[3] are both NaN but count as one value. B2 is NaN too, yet the lone
    // point has no partner for the law to act on, so the result count stays at 1.
    EXPECT_EQ(run.NotNumbers().input, 1);
    EXPECT_EQ(run.NotNumbers().parameters, (std::vector<std::string>{"B2"}));
    EXPECT_EQ(run.NotNumbers().result, 1);

    VelZ[1] = NewVelZ[1] = NAN;
    B2 = 0;
    run.Steps(1);
    // The counts are taken anew for this drive: slot 3's y and the velocity just set make 2 at the
    // start, and point 1's z makes 3 at the end.
    EXPECT_EQ(run.NotNumbers().input, 2);
    EXPECT_TRUE(run.NotNumbers().parameters.empty());
    EXPECT_EQ(run.NotNumbers().result, 3);  // the NaN velocity moved the point to NaN
}

struct WarningCase {
    NotNumbersOfRun found;
    std::vector<std::string> warnings;
};

class RunWarningTexts : public ::testing::TestWithParam<WarningCase> {};

TEST_P(RunWarningTexts, SayWhatIsNotANumber) {
    EXPECT_EQ(RunWarnings(GetParam().found), GetParam().warnings);
}

// 360 is six values, three of position and three of velocity, for each of 60 points. A zero count
// or an empty list gives no warning.
INSTANTIATE_TEST_SUITE_P(
    Run, RunWarningTexts,
    ::testing::Values(
        WarningCase{{}, {}},
        WarningCase{{1, {}, 336},
                    {"1 of 360 positions and velocities of the model read are not numbers",
                     "336 of 360 positions and velocities of the result are not numbers"}},
        WarningCase{{0, {"dt"}, 0}, {"the parameter dt of the model run is not a number"}},
        WarningCase{{0, {"A1", "C2", "D3"}, 0},
                    {"the parameters A1, C2 and D3 of the model run are not numbers"}}));

}  // namespace
}  // namespace quendrel::session
