// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/Integration.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstddef>
#include <iterator>
#include <optional>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/InteractionLaw.h"
#include "model/Global.h"
#include "model/ModelState.h"

namespace quendrel {
namespace {

using testing::ExpectFloatingPointError;
using testing::PlacePoint;

// Position and velocity of one point along one axis.
struct AxisState {
    Extended pos, vel;
};

// Semi-implicit Euler along one axis: the velocity first (scaled by the
// factor of a cooled or warmed sub-step), then the position from it.
AxisState Advanced(AxisState s, Extended accel, Extended dt, std::optional<Extended> factor) {
    // The order of operations matters because results are compared exactly. The factor scales only
    // the old velocity, not the acceleration term: with velocity 3, acceleration 2, dt 0.5 and
    // factor 0.8, a is 1, the velocity 0.8 * 3 + 1 = 3.4, and the position moves by 1.7.
    const Extended a = accel * dt;
    const Extended vel = factor ? *factor * s.vel + a : s.vel + a;
    return {s.pos + vel * dt, vel};
}

struct PointState {
    AxisState x, y, z;
};

PointState PublishedState(int i) {
    return {{PosX[i], VelX[i]}, {PosY[i], VelY[i]}, {PosZ[i], VelZ[i]}};
}
PointState WorkingState(int i) {
    return {{NewPosX[i], NewVelX[i]}, {NewPosY[i], NewVelY[i]}, {NewPosZ[i], NewVelZ[i]}};
}

void SetVelocity(int i, Extended x, Extended y, Extended z) {
    // Both copies are set: expected states are computed from the working velocity, while the
    // published one is checked on its own when a step fails.
    VelX[i] = NewVelX[i] = x;
    VelY[i] = NewVelY[i] = y;
    VelZ[i] = NewVelZ[i] = z;
}

// Gives every copy of slot i its own value, so that any write shows.
void MarkAllCopies(int i, Extended base) {
    // The mark is base plus the array's one-based place in kStatePointArrays. Later tests spell
    // out such places, 4 for VelX, 7 for NewPosX, 12 for NewVelZ and 14 for ViewY, so reordering
    // that table breaks them.
    for (std::size_t k = 0; k < std::size(kStatePointArrays); ++k)
        (*kStatePointArrays[k].variable)[i] = base + static_cast<Extended>(k + 1);
}

void ExpectAllCopiesMarked(int i, Extended base) {
    for (std::size_t k = 0; k < std::size(kStatePointArrays); ++k) {
        EXPECT_EQ((*kStatePointArrays[k].variable)[i], base + static_cast<Extended>(k + 1))
            << kStatePointArrays[k].name << "[" << i << "]";
    }
}

void ExpectState(const PointState& actual, const PointState& expected, int i) {
    // Equality is exact, without a tolerance, so the expected values must be computed with the
    // same roundings as the step. The slot number serves only the message.
    EXPECT_EQ(actual.x.pos, expected.x.pos) << "slot " << i;
    EXPECT_EQ(actual.x.vel, expected.x.vel) << "slot " << i;
    EXPECT_EQ(actual.y.pos, expected.y.pos) << "slot " << i;
    EXPECT_EQ(actual.y.vel, expected.y.vel) << "slot " << i;
    EXPECT_EQ(actual.z.pos, expected.z.pos) << "slot " << i;
    EXPECT_EQ(actual.z.vel, expected.z.vel) << "slot " << i;
}

// Published, working and view copies all hold the expected state.
void ExpectPublished(int i, const PointState& expected) {
    ExpectState(PublishedState(i), expected, i);
    ExpectState(WorkingState(i), expected, i);
    EXPECT_EQ(ViewX[i], expected.x.pos);
    EXPECT_EQ(ViewY[i], expected.y.pos);
    EXPECT_EQ(ViewZ[i], expected.z.pos);
}

class Integration : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ResetToReferenceLaw();
        TimeStep = 0.01L;
    }

    // The state of slot i after one sub-step under the forces of this moment.
    static PointState AfterSubStep(int i, std::optional<Extended> factor) {
        // Reads the globals as they are now, so it has to be called for every point of interest
        // before the sub-step that moves them.
        const PointState s = WorkingState(i);
        const Extended dt = TimeStep;
        return {Advanced(s.x, ForceX(i), dt, factor), Advanced(s.y, ForceY(i), dt, factor),
                Advanced(s.z, ForceZ(i), dt, factor)};
    }
};

// --- Factors and the moving range -------------------------------------------------

TEST_F(Integration, FactorsFollowTheirCheckBoxes) {
    EXPECT_EQ(CoolFactor(), 1);
    EXPECT_EQ(WarmFactor(), 1);
    controls::Cool = true;
    EXPECT_EQ(CoolFactor(), 0.8L);
    EXPECT_EQ(WarmFactor(), 1);
    controls::Warm = true;
    EXPECT_EQ(WarmFactor(), 1.001L);
}

// The end is the slot count less 4, or less 8 under construction: 60 gives 56 and 52. It is not
// clamped, so a count of 4 gives -4 under construction, and a loop from slot 1 up to it does
// nothing.
TEST_F(Integration, MovingRangeLeavesTheTopFourOrEightSlotsHeld) {
    EXPECT_EQ(MovingRangeEnd(false), 56);
    EXPECT_EQ(MovingRangeEnd(true), 52);
    TaonCount = 4;
    EXPECT_EQ(MovingRangeEnd(false), 0);
    EXPECT_EQ(MovingRangeEnd(true), -4);
}

// --- Steps ---------------------------------------------------------------------------

TEST_F(Integration, PlainStepIsSemiImplicitEulerFromTheStartPositions) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.6L, 0.3L, 0.8L);
    SetVelocity(1, 0.5L, -0.25L, 0.125L);
    SetVelocity(2, -1, 2, 0.75L);
    // Both points see the positions of the start of the sub-step.
    const PointState one = AfterSubStep(1, std::nullopt);
    // Were point 1 published before point 2's force was taken, point 2 would feel a moved partner
    // and miss this expected state.
    const PointState two = AfterSubStep(2, std::nullopt);

    AdvanceOneStep();

    ExpectPublished(1, one);
    ExpectPublished(2, two);
}

struct FactorCase {
    bool cool, warm, construction;
    Extended velocity;  // after one step from 3 with no force and dt = 0
};

class VelocityFactors : public Integration, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(VelocityFactors, ScaleTheWorkingVelocityOncePerSubStep) {
    const FactorCase c = GetParam();
    // A lone point with a zero time step gets no acceleration term and no displacement, so the
    // final velocity shows the factors alone.
    TimeStep = 0;
    PlacePoint(1, 0.5L, 0.25L, -1);
    SetVelocity(1, 3, 3, 3);
    controls::Cool = c.cool;
    controls::Warm = c.warm;
    controls::Construction = c.construction;

    AdvanceOneStep();

    ExpectPublished(1, {{0.5L, c.velocity}, {0.25L, c.velocity}, {-1, c.velocity}});
}

// From a velocity of 3, cooling gives 0.99 * 3 = 2.97, or 0.8 * 3 = 2.4 under construction;
// warming gives 1.005 * 3 = 3.015, or 1.001 * 3 = 3.003. With both, the cooled value is the one
// warmed. The sums stay unsimplified because 0.8 + 0.19 need not round to the same bits as 0.99.
INSTANTIATE_TEST_SUITE_P(
    CoolWarmConstruction, VelocityFactors,
    ::testing::Values(FactorCase{false, false, false, 3}, FactorCase{false, false, true, 3},
                      FactorCase{true, false, false, (0.8L + 0.19L) * 3},
                      FactorCase{true, false, true, 0.8L * 3},
                      FactorCase{false, true, false, ((1.001L - 0.001L) + 0.005L) * 3},
                      FactorCase{false, true, true, 1.001L * 3},
                      FactorCase{true, true, false,
                                 ((1.001L - 0.001L) + 0.005L) * ((0.8L + 0.19L) * 3)},
                      FactorCase{true, true, true, 1.001L * (0.8L * 3)}));

TEST_F(Integration, CooledSubStepIsFollowedByAPlainOneUnderNewForces) {
    controls::Cool = true;
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.9L, 0.2L, 0);
    SetVelocity(1, 0.5L, 0, 0);
    SetVelocity(2, 0, -3, 1);

    // Run the two sub-steps by hand to learn the expected state.
    const PointState cooled1 = AfterSubStep(1, 0.8L + 0.19L);
    const PointState cooled2 = AfterSubStep(2, 0.8L + 0.19L);
    // This publishes the cooled positions, so the two expectations taken after it use forces at
    // the new places. Taking them earlier would test a step that reuses its first forces.
    SubStep(SubStepKind::Cooled, false);
    ExpectPublished(1, cooled1);
    ExpectPublished(2, cooled2);
    const PointState plain1 = AfterSubStep(1, std::nullopt);
    const PointState plain2 = AfterSubStep(2, std::nullopt);

    // Now a whole step from the start again.
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.9L, 0.2L, 0);
    SetVelocity(1, 0.5L, 0, 0);
    SetVelocity(2, 0, -3, 1);
    // Must start from the same positions and velocities as the run by hand, which is why they are
    // all set again above.
    AdvanceOneStep();

    ExpectPublished(1, plain1);
    ExpectPublished(2, plain2);
}

TEST_F(Integration, CooledSubStepIsFollowedByAWarmedOne) {
    controls::Cool = controls::Warm = controls::Construction = true;
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.9L, 0.2L, 0);
    SetVelocity(1, 0.5L, 0, 0);
    SubStep(SubStepKind::Cooled, true);
    // Under construction the warm factor is applied as it stands, 1.001, without the correction to
    // 1.005 used otherwise.
    const PointState warmed1 = AfterSubStep(1, 1.001L);
    const PointState warmed2 = AfterSubStep(2, 1.001L);

    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.9L, 0.2L, 0);
    SetVelocity(1, 0.5L, 0, 0);
    AdvanceOneStep();

    ExpectPublished(1, warmed1);
    ExpectPublished(2, warmed2);
}

TEST_F(Integration, ZeroTimeStepKeepsEveryPositionDespiteTheForces) {
    TimeStep = 0;
    controls::Cool = true;
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.65L, 0, 0);  // a strong pull
    SetVelocity(2, 1, -1, 2);
    // Guards the test's meaning: without a force the positions would stay put for any time step.
    ASSERT_NE(ForceX(1), 0);

    AdvanceOneStep();

    ExpectPublished(1, {{0, 0}, {0, 0}, {0, 0}});
    const Extended f = 0.8L + 0.19L;
    // Only the cooling acts on the velocity, giving about 0.99, -0.99 and 1.98; the second
    // sub-step is plain and changes nothing at dt = 0.
    ExpectPublished(2, {{0.65L, f * 1}, {0, f * -1}, {0, f * 2}});
}

// --- Held and absent slots ------------------------------------------------------------

class HeldSlots : public Integration, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldSlots, AreNeverWrittenYetPullOnTheMovingPoints) {
    const bool construction = GetParam();
    controls::Construction = construction;
    // One past the moving range for 60 slots: 52 + 1 under construction, 56 + 1 otherwise.
    const int firstHeld = construction ? 53 : 57;
    PlacePoint(1, 0, 0, 0);
    for (int i = firstHeld; i <= 60; ++i) {
        IsGravon[i] = 1;
        // The base of 100 * i keeps marks of different slots apart and puts these points thousands
        // of units from point 1, leaving the held point placed below as the close one.
        MarkAllCopies(i, 100 * i);
    }
    // One held point close to point 1, in both copies.
    PosX[firstHeld] = 0.65L;
    PosY[firstHeld] = PosZ[firstHeld] = 0;
    const Extended pull = ForceX(1);
    ASSERT_NE(pull, 0);

    for (int step = 0; step < 3; ++step)
        AdvanceOneStep();

    EXPECT_NE(PosX[1], 0);
    EXPECT_EQ(PosX[firstHeld], 0.65L);
    // Starts one slot later because the first held slot had its position marks overwritten; that
    // slot is checked separately.
    for (int i = firstHeld + 1; i <= 60; ++i)
        ExpectAllCopiesMarked(i, 100 * i);
    // Velocity and working position still carry their marks: for slot 57 these are 5704 and 5707,
    // from places 4 and 7 in the state table.
    EXPECT_EQ(VelX[firstHeld], 100 * firstHeld + 4);
    EXPECT_EQ(NewPosX[firstHeld], 100 * firstHeld + 7);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutConstruction, HeldSlots, ::testing::Bool());

TEST_F(Integration, ConstructionMovesTheSlotsUpToFiftyTwoOnly) {
    PlacePoint(52, 0, 0, 0);
    PlacePoint(53, 5, 5, 5);
    SetVelocity(52, 1, 1, 1);
    SetVelocity(53, 1, 1, 1);
    controls::Construction = true;
    AdvanceOneStep();
    EXPECT_NE(PosX[52], 0);
    EXPECT_EQ(PosX[53], 5);
    // The same point 53 starts to move once the box is cleared, so it was the range that held it
    // and not its state.
    controls::Construction = false;
    AdvanceOneStep();
    EXPECT_NE(PosX[53], 5);
}

TEST_F(Integration, AbsentSlotsAreSkippedAndExertNothing) {
    PlacePoint(1, 0, 0, 0);
    SetVelocity(1, 1, 2, 3);
    MarkAllCopies(2, 0);  // absent, very close to point 1
    // At a distance of about 0.0017 a present point would be felt strongly; the exact velocities
    // 1, 2 and 3 expected below show that no force was added.
    PosX[2] = PosY[2] = PosZ[2] = 0.001L;

    AdvanceOneStep();

    const Extended dt = TimeStep;
    ExpectPublished(1, {{0 + 1 * dt, 1}, {0 + 2 * dt, 2}, {0 + 3 * dt, 3}});
    EXPECT_EQ(PosX[2], 0.001L);
    EXPECT_EQ(PosZ[2], 0.001L);
    // With a base of 0 each mark is just the array's place in the state table, so these values
    // show that working, velocity and view copies went unwritten.
    EXPECT_EQ(NewPosX[2], 7);
    EXPECT_EQ(NewVelZ[2], 12);
    EXPECT_EQ(VelX[2], 4);
    EXPECT_EQ(ViewY[2], 14);
}

struct RangeCase {
    int taonCount;
    bool construction;
    // This is the count less 4 or 8, raised to 0 when negative: 9 slots give 5, or 1 under
    // construction.
    int lastMoving;  // 0: nothing moves
};

class MovingRangeLimits : public Integration, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MovingRangeLimits, OnlySlotsUpToTheEndMove) {
    const RangeCase c = GetParam();
    TaonCount = c.taonCount;
    controls::Construction = c.construction;
    for (int i = 1; i <= 9; ++i) {
        PlacePoint(i, 10 * i, 0, 0);  // far apart: the forces vanish
        // A speed of 1 over a time step of 0.01 shifts a moving slot by about 0.01, enough for the
        // inequality checks to notice.
        SetVelocity(i, 1, 0, 0);
    }
    AdvanceOneStep();
    for (int i = 1; i <= 9; ++i) {
        // All nine slots are present whatever the count, so those beyond a small TaonCount must
        // stay still as well.
        const bool moves = i <= c.lastMoving;
        EXPECT_EQ(PosX[i] != 10 * i, moves) << "slot " << i;
        EXPECT_EQ(NewPosX[i] != 10 * i, moves) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(SmallModels, MovingRangeLimits,
                         ::testing::Values(RangeCase{4, false, 0}, RangeCase{3, false, 0},
                                           RangeCase{0, false, 0}, RangeCase{8, true, 0},
                                           RangeCase{5, true, 0}, RangeCase{5, false, 1},
                                           RangeCase{9, true, 1}, RangeCase{9, false, 5}));

// --- Errors ---------------------------------------------------------------------------------

TEST_F(Integration, ErrorInThePassKeepsEarlierWorkingStateAndPublishesNothing) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 1, 0, 0);
    PlacePoint(3, 0.5L, 0.5L, 0.5L);
    PlacePoint(10, 0.5L, 0.5L, 0.5L);  // on top of point 3
    SetVelocity(1, 1, 1, 1);
    SetVelocity(3, 2, 2, 2);
    // Taken before the failing step, since slots 1 and 2 are updated in the working copy before
    // slot 3 meets its zero distance to slot 10.
    const PointState one = AfterSubStep(1, std::nullopt);
    const PointState two = AfterSubStep(2, std::nullopt);

    ExpectFloatingPointError([] { AdvanceOneStep(); }, FloatingPointError::Kind::DivisionByZero);

    ExpectState(WorkingState(1), one, 1);
    ExpectState(WorkingState(2), two, 2);
    // Slot 3 itself keeps its starting working state: the error comes before any of its update is
    // stored.
    ExpectState(WorkingState(3), {{0.5L, 2}, {0.5L, 2}, {0.5L, 2}}, 3);
    // Publishing comes only after the whole pass, so published and view copies still hold the
    // start even for the slots already advanced.
    ExpectState(PublishedState(1), {{0, 1}, {0, 1}, {0, 1}}, 1);
    ExpectState(PublishedState(2), {{1, 0}, {0, 0}, {0, 0}}, 2);
    EXPECT_EQ(ViewX[1], 0);
    EXPECT_EQ(ViewX[2], 1);
}

TEST_F(Integration, OverflowOfTheUpdateIsAnError) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.65L, 0, 0);
    // The force is multiplied by dt for the velocity and by dt again for the position, so even a
    // small force leaves the range of the type.
    TimeStep = LDBL_MAX / 4;  // the position update overflows
    ExpectFloatingPointError([] { AdvanceOneStep(); }, FloatingPointError::Kind::Overflow);
}

}  // namespace
}  // namespace quendrel
