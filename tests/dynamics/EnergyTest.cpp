// SPDX-License-Identifier: GPL-3.0-or-later
// The energy of the model: its conservation in a plain run, the balance of
// cooling and warming, and the potential energy of the fast force pass
// against an independent sum.

#include "dynamics/Energy.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <ostream>
#include <string>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/Integration.h"
#include "dynamics/InteractionLaw.h"
#include "dynamics/PairPotential.h"
#include "dynamics/PresentForces.h"
#include "files/ModelFile.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

using testing::PlacePoint;

using testing::LoadLattice;
using testing::SetVelocity;

// The lattice with every point moving a little, each its own way.
void LoadMovingLattice() {
    LoadLattice();
    // Sines and cosines of the slot number give varied velocities that are the same on every run.
    for (int i = 1; i <= 60; ++i)
        SetVelocity(i, 0.05L * std::sin(i * 1.0L), 0.05L * std::cos(i * 2.0L),
                    0.03L * std::sin(i * 3.0L));
}

// --- Kinetic energy ------------------------------------------------------------------

TEST(KineticEnergy, CountsThePresentPointsOfTheMovingRangeOnly) {
    testing::ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    SetVelocity(1, 1, 2, 2);  // 9
    PlacePoint(53, 3, 0, 0);
    SetVelocity(53, 0, 0, 1);  // 1: moving without Construction only
    VelX[2] = 5;               // absent
    PlacePoint(60, 6, 0, 0);
    SetVelocity(60, 10, 0, 0);  // held, whatever it stores
    // Half of 9 + 1. Counting the absent slot 2 would add 12.5 and the held slot 60 would add 50,
    // so either mistake shows.
    EXPECT_EQ(KineticEnergy(), 5);
    controls::Construction = true;
    // Slot 53 is now held and its 1 drops out, leaving 9 / 2.
    EXPECT_EQ(KineticEnergy(), 4.5L);
}

// --- Potential energy ----------------------------------------------------------------

// q A3 U(r) of each present pair, summed from the last pair to the first, and
// the sum of the terms' sizes.
struct IndependentSum {
    long double value = 0;
    // The terms can cancel, so the tests scale their tolerance by this sum of absolute values
    // rather than by the possibly tiny total.
    long double scale = 0;
};

IndependentSum SumPairsBackwards() {
    const int s = ScopeSign();
    const std::array<Extended, 3> shells = {B3, C3, D3};
    IndependentSum sum;
    for (int b = 60; b >= 1; --b) {
        for (int a = b - 1; a >= 1; --a) {
            // An absent slot may still store a position, so both ends of the pair must be present.
            if (!IsGravon[a] || !IsGravon[b])
                continue;
            const long double dx = PosX[a] - PosX[b];
            const long double dy = PosY[a] - PosY[b];
            const long double dz = PosZ[a] - PosZ[b];
            const long double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            // a is below b, so the remainder is 0 or -1; comparing with 0 tests the parity
            // whatever the sign. Slots an even number apart take s, the others -1.
            const int q = (a - b) % 2 == 0 ? s : -1;
            const long double term = q * A3 * PairPotential(r, s, shells);
            sum.value += term;
            sum.scale += std::fabs(term);
        }
    }
    return sum;
}

struct PotentialCase {
    std::string name;
    // Sets up the whole model; SetUp calls it before it applies the two switches below.
    void (*build)();
    bool taoscope;
    bool construction;
};

void PrintTo(const PotentialCase& c, std::ostream* out) {
    *out << c.name;
}

// The lattice with two held points on one spot, whose pair counts -s.
void LoadLatticeWithCoincidingHeldPoints() {
    LoadMovingLattice();
    // Placing 59 also sets it to rest. Both points are held, so they stay at r = 0 through the
    // steps of the test.
    PlacePoint(59, PosX[60], PosY[60], PosZ[60]);
}

// A few points where the soft step and every shell act, A3 of 2.5.
void BuildCloseModel() {
    testing::ResetToReferenceLaw();
    A3 = 2.5L;
    TimeStep = 0.001L;
    // The distances spread over the shells 0.3, 0.671 and 1.2: for example 1-2 is 0.12 apart, 1-3
    // about 0.304, 1-4 about 0.640, 1-57 about 1.109 and 3-5 about 1.289, beyond the last shell.
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.12L, 0, 0);
    PlacePoint(3, 0.3L, 0.05L, 0);
    PlacePoint(4, 0.2L, 0.6L, 0.1L);
    PlacePoint(5, -0.9L, 0.3L, 0.4L);
    PlacePoint(57, 0.1L, 0.1L, 1.1L);
}

class PotentialEnergyCases : public ::testing::TestWithParam<PotentialCase> {
  protected:
    void SetUp() override {
        // The builder goes first, so that the case's switches stand whatever the builder leaves in
        // them.
        GetParam().build();
        controls::Taoscope = GetParam().taoscope;
        controls::Construction = GetParam().construction;
    }
};

TEST_P(PotentialEnergyCases, OfTheFastPassAgreesWithAnIndependentSum) {
    for (int step = 0; step < 3; ++step)
        AdvanceOneStep();
    // Without a kept figure the comparison below would say nothing about the fast pass.
    ASSERT_TRUE(KeptPotentialOfPublishedState().has_value())
        << "a step leaves the potential of its state";
    const IndependentSum expected = SumPairsBackwards();
    // A model without interacting pairs would make both sums and the tolerance zero, and the
    // comparison empty.
    ASSERT_GT(expected.scale, 0);
    EXPECT_NEAR(PotentialEnergy(), expected.value, 1e-12L * expected.scale);
}

// Takes no step first, so the plain pair sum is checked on the state just as the builder left it.
TEST_P(PotentialEnergyCases, SummedPairByPairAgreesWithAnIndependentSum) {
    const IndependentSum expected = SumPairsBackwards();
    EXPECT_NEAR(PairsPotentialFrom(1), expected.value, 1e-12L * expected.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Models, PotentialEnergyCases,
    ::testing::Values(PotentialCase{"Lattice", LoadMovingLattice, false, false},
                      PotentialCase{"LatticeTaoscope", LoadMovingLattice, true, false},
                      PotentialCase{"LatticeConstruction", LoadMovingLattice, false, true},
                      PotentialCase{"HeldOnOneSpot", LoadLatticeWithCoincidingHeldPoints, true,
                                    false},
                      PotentialCase{"Close", BuildCloseModel, false, false},
                      PotentialCase{"CloseTaoscope", BuildCloseModel, true, true}),
    [](const auto& info) { return info.param.name; });

TEST(PotentialEnergy, FollowsAChangeMadeBetweenSteps) {
    LoadMovingLattice();
    AdvanceOneStep();
    // A3 is a factor of each pair's term, so doubling it outdates the potential kept by the step
    // although no point has moved.
    A3 = 2 * A3;
    EXPECT_EQ(PotentialEnergy(), PairsPotentialFrom(1)) << "the kept figure is of the old A3";
    // Written straight into the array with no call to announce it: the kept figure has to be found
    // outdated from the state itself.
    PosX[60] += 0.01L;
    EXPECT_FALSE(KeptPotentialOfPublishedState().has_value());
}

TEST(PotentialEnergy, RaisesNothingForMovingPointsOnOneSpot) {
    testing::ResetToReferenceLaw();
    PlacePoint(1, 0.5L, 0, 0);
    PlacePoint(2, 0.5L, 0, 0);
    PlacePoint(3, 1.5L, 0, 0);
    // The exception flags are sticky; one left over from earlier arithmetic would be mistaken for
    // one raised by PresentEnergy.
    std::feclearexcept(FE_ALL_EXCEPT);
    const EnergyFigures figures = PresentEnergy();
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
    EXPECT_TRUE(std::isfinite(figures.total));
    // 1 and 2 at r = 0 count -s = 1 with q = -1; 1-3 and 2-3 at r = 1.
    const std::array<Extended, 3> shells = {B3, C3, D3};
    // A3 is 1 and s is -1, so q is -1 for all three pairs, including 1-3 with its even difference.
    // The coincident pair gives -1 * 1, and the other two give -U(1) each.
    EXPECT_NEAR(figures.potential, -1 - PairPotential(1, -1, shells) - PairPotential(1, -1, shells),
                1e-15L);
}

// --- Conservation and balance --------------------------------------------------------

TEST(EnergyConservation, APlainRunOfTheLatticeKeepsItsTotalWithinAThousandth) {
    LoadMovingLattice();
    TimeStep = 1e-4L;
    const Extended start = PresentEnergy().total;
    // The bound below is relative to this start, so a zero would leave no tolerance at all.
    ASSERT_NE(start, 0);
    Extended worst = 0;
    for (int step = 1; step <= 3000; ++step) {
        AdvanceOneStep();
        // Keeps the largest deviation over all steps, so an error that swings back before the end
        // still counts.
        worst = std::max(worst, std::fabs(PresentEnergy().total - start));
    }
    EXPECT_LE(worst, 1e-3L * std::fabs(start)) << "E0 = " << start;
}

struct BalanceCase {
    std::string name;
    bool cool, warm, construction;
};

void PrintTo(const BalanceCase& c, std::ostream* out) {
    *out << c.name;
}

class EnergyBalance : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(EnergyBalance, ChangeOfTheTotalIsWhatTheFactorsMoved) {
    const BalanceCase& c = GetParam();
    LoadMovingLattice();
    TimeStep = 1e-4L;
    controls::Cool = c.cool;
    controls::Warm = c.warm;
    controls::Construction = c.construction;
    const Extended start = PresentEnergy().total;
    // The transfers are running totals that this test does not reset, so only differences from
    // this reading belong to the run.
    const EnergyTransfers before = TransfersSoFar();
    Extended removed = 0, added = 0, worst = 0;
    for (int step = 1; step <= 400; ++step) {
        AdvanceOneStep();
        const EnergyTransfers after = TransfersSoFar();
        removed = after.removedByCooling - before.removedByCooling;
        added = after.addedByWarming - before.addedByWarming;
        const Extended change = PresentEnergy().total - start;
        // Warming raises the total and cooling lowers it; what remains after subtracting added -
        // removed is the error of the balance.
        worst = std::max(worst, std::fabs(change - (added - removed)));
    }
    // Works in both directions: a factor that is switched on must move energy, and one that is off
    // must book nothing.
    EXPECT_EQ(removed > 0, c.cool);
    EXPECT_EQ(added > 0, c.warm);
    // Allows one percent of the energy moved by the end of the run. Each case switches on at least
    // one factor; with neither, the bound would be zero.
    EXPECT_LE(worst, 0.01L * (added + removed)) << "removed " << removed << ", added " << added;
}

INSTANTIATE_TEST_SUITE_P(Boxes, EnergyBalance,
                         ::testing::Values(BalanceCase{"Cool", true, false, false},
                                           BalanceCase{"Warm", false, true, false},
                                           BalanceCase{"CoolWarm", true, true, false},
                                           BalanceCase{"WarmConstruction", false, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST(EnergyTransfers, ACooledSubStepBooksItsFactorOverTheVelocitiesBeforeIt) {
    testing::ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    SetVelocity(1, 3, 0, 4);  // 25
    PlacePoint(58, 10, 0, 0);
    // Were this held point booked too, its squared speed of 10000 would add 99.5 to the removed
    // energy.
    SetVelocity(58, 100, 0, 0);  // held
    controls::Cool = true;
    const EnergyTransfers before = TransfersSoFar();
    SubStep(SubStepKind::Cooled, false);
    const Extended f = 0.8L + 0.19L;
    // With f = 0.99 the share taken is 1 - 0.9801 = 0.0199, so the velocity 25 squared gives
    // 0.0199 * 25 / 2 = 0.24875.
    EXPECT_NEAR(TransfersSoFar().removedByCooling - before.removedByCooling, (1 - f * f) * 25 / 2,
                1e-16L);
    EXPECT_EQ(TransfersSoFar().addedByWarming, before.addedByWarming);
}

}  // namespace
}  // namespace quendrel

namespace quendrel {
namespace {

TEST(PairMeasurement, GivesDistanceAndThePairsPartsOfVAndTheForce) {
    testing::ResetToReferenceLaw();
    A3 = 2;
    testing::PlacePoint(1, 0, 0, 0);
    testing::PlacePoint(2, 1, 0, 0);  // odd difference: q = -1
    const PairMeasurement m = MeasurePair(1, 2);
    EXPECT_EQ(m.distance, 1);
    EXPECT_NEAR(m.force, -2 * -0.426012598519L, 1e-12L) << "pushes them apart";
    EXPECT_EQ(m.potential, -2 * PairPotential(1, -1, {B3, C3, D3}));
    // Holds because 1 and 2 are the only points so far, which makes the whole force on 2 the
    // pair's own; point 3 must be placed after this check.
    EXPECT_EQ(m.force, ForceX(2)) << "the force on the second point along +x";
    testing::PlacePoint(3, 0, 0, 0);
    // The force has no direction at distance zero and comes back as NaN, which needs isnan because
    // NaN equals nothing, not even itself.
    EXPECT_TRUE(std::isnan(MeasurePair(1, 3).force)) << "no error on one spot";
}

}  // namespace
}  // namespace quendrel
