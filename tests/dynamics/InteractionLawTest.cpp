// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/InteractionLaw.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/PairPotential.h"
#include "model/Global.h"

namespace quendrel {
namespace {

using testing::ExpectFloatingPointError;
using testing::PlacePoint;
using Kind = FloatingPointError::Kind;

// Checks the force law from its smallest parts upwards: the signs, the power function, the radial
// factor, and then the force components on placed points. The law takes its inputs from globals
// (the scope button, the lengths B3, C3 and D3, the scale A3, the slot count and the points), so
// the fixture resets them before each test, and a test then changes what it needs. The
// parameterised suites derive from this fixture and get the same reset. The last part checks which
// error is raised when several operations could fail, and that a failed call does not spoil the
// next one.
class InteractionLaw : public ::testing::Test {
  protected:
    void SetUp() override { testing::ResetToReferenceLaw(); }
};

// --- Signs ---------------------------------------------------------------------

TEST_F(InteractionLaw, ScopeSignFollowsTheRadioButtonAtEveryCall) {
    EXPECT_EQ(ScopeSign(), -1);
    controls::Taoscope = true;
    EXPECT_EQ(ScopeSign(), 1);
    controls::Taoscope = false;
    EXPECT_EQ(ScopeSign(), -1);
}

TEST_F(InteractionLaw, PairSignIsOneForEvenDifferencesAndMinusScopeForOdd) {
    for (bool taoscope : {false, true}) {
        controls::Taoscope = taoscope;
        // An odd difference gives -s: with s = -1 in Gravoscope that is 1, with s = +1 in Taoscope
        // it is -1.
        const Integer odd = taoscope ? -1 : 1;
        EXPECT_EQ(PairSign(1, 3), 1);
        EXPECT_EQ(PairSign(3, 1), 1);
        EXPECT_EQ(PairSign(60, 2), 1);
        EXPECT_EQ(PairSign(1, 2), odd);
        // The reversed order matters because the difference is then negative: in C++ (1 - 2) % 2
        // is -1, so a parity test written as "== 1" would take this pair for even.
        EXPECT_EQ(PairSign(2, 1), odd);
        EXPECT_EQ(PairSign(1, 60), odd);
    }
}

// --- Power -----------------------------------------------------------------------

TEST_F(InteractionLaw, PowerIsExpOfTheProductWithTheLogarithm) {
    // Exact, since 0 * Ln 7 is 0 and Exp 0 is 1. The next results pass through a rounded logarithm
    // and so get a tolerance.
    EXPECT_EQ(Power(7, 0), 1);
    EXPECT_NEAR(Power(2, 10), 1024, 1e-15L);
    EXPECT_NEAR(Power(0.5L, -2), 4, 1e-17L);
    EXPECT_NEAR(Power(9, 0.5L), 3, 1e-17L);
    // Compared bit for bit with the formula. Repeated multiplication would give exactly 1024 and
    // could differ from this in the last digits.
    EXPECT_EQ(Power(2, 10), std::exp(10 * std::log(2.0L)));
}

TEST_F(InteractionLaw, PowerUnderflowGivesZeroSilently) {
    // 2^-20000 and 2^-1000000 both lie below the smallest extended number, about 2^-16445.
    // Underflow is the one range failure that must not raise an error.
    EXPECT_EQ(Power(2, -20000), 0);
    EXPECT_EQ(Power(0.5L, 1e6L), 0);
}

struct PowerFailure {
    Extended x, y;
    Kind kind;
};

class PowerFailures : public InteractionLaw, public ::testing::WithParamInterface<PowerFailure> {};

TEST_P(PowerFailures, RaiseTheErrorOfTheFailingOperation) {
    const PowerFailure c = GetParam();
    ExpectFloatingPointError([&] { Power(c.x, c.y); }, c.kind);
}

// 0 squared fails although its value is plainly 0, because the logarithm is taken first. For
// 10^5000 the product 5000 * Ln 10 is about 11513 and harmless, but Exp of it passes the extended
// limit of about 1.2e4932. With LDBL_MAX as the exponent, the product itself, about 2.3 *
// LDBL_MAX, already overflows.
INSTANTIATE_TEST_SUITE_P(
    NoSpecialCases, PowerFailures,
    ::testing::Values(PowerFailure{0, 2, Kind::DivisionByZero},  // Ln 0, also for a whole power
                      PowerFailure{0, -1, Kind::DivisionByZero},
                      PowerFailure{-2, 2, Kind::InvalidOperation},   // Ln of a negative number
                      PowerFailure{10, 5000, Kind::Overflow},        // Exp too large
                      PowerFailure{10, LDBL_MAX, Kind::Overflow}));  // the product y * Ln x

// --- Radial factor -----------------------------------------------------------------

struct RadialCase {
    Extended r;
    Extended gravoscope;  // s = -1
    Extended taoscope;    // s = +1
    // A value given to 12 decimals, such as -0.426012598519, gets 5e-13; 12.095692763, with 9
    // decimals, gets 5e-10.
    Extended tolerance;   // half a unit of the last digit given
};

class RadialFactorTable : public InteractionLaw,
                          public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFactorTable, MatchesTheReferenceValuesInBothScopes) {
    const RadialCase c = GetParam();
    controls::Taoscope = false;
    EXPECT_NEAR(RadialFactor(c.r), c.gravoscope, c.tolerance) << "Gravoscope, r = " << c.r;
    controls::Taoscope = true;
    EXPECT_NEAR(RadialFactor(c.r), c.taoscope, c.tolerance) << "Taoscope, r = " << c.r;
}

// Just the row at r = 0.1 changes its sign with the scope, since the core term still counts there.
// From r = 0.3 on both columns are equal.
INSTANTIATE_TEST_SUITE_P(
    ShellsOfReference, RadialFactorTable,
    ::testing::Values(RadialCase{0.1L, -0.260438570193L, 0.260438570193L, 5e-13L},
                      RadialCase{0.3L, 12.095692763L, 12.095692763L, 5e-10L},
                      RadialCase{0.65L, -23.8850331279L, -23.8850331279L, 5e-11L},
                      RadialCase{1, -0.426012598519L, -0.426012598519L, 5e-13L},
                      RadialCase{1.2L, 3.02392319076L, 3.02392319076L, 5e-12L}));

TEST_F(InteractionLaw, BeyondTheSoftStepTheScopeActsOnlyThroughTheSign) {
    // The core term underflows to 0 without an error from r = 0.2 on, so the
    // radial factor no longer depends on the scope there.
    for (Extended r = 0.2L; r < 1e4L; r *= 1.1L) {
        controls::Taoscope = false;
        const Extended gravoscope = RadialFactor(r);
        controls::Taoscope = true;
        // Equality is exact on purpose: a core term that was merely small, and not 0, could still
        // show in the last bits.
        EXPECT_EQ(RadialFactor(r), gravoscope) << "r = " << r;
    }
}

TEST_F(InteractionLaw, RadialFactorIsTheNegativeSlopeOfThePairPotential) {
    // A central difference errs by about h squared from the curvature of the slope and by about
    // 1e-19 / h from rounding. With h = 1e-7 the rounding part is near 1e-12, well inside the
    // tolerance below.
    const Extended h = 1e-7L;
    for (bool taoscope : {false, true}) {
        controls::Taoscope = taoscope;
        const int s = taoscope ? 1 : -1;
        for (Extended r = 0.05L; r < 45; r *= 1.01L) {
            // The potential takes its shells as an argument while the radial factor reads the
            // globals, so the same three lengths are handed over here to make the two comparable.
            const std::array<Extended, 3> shells = {B3, C3, D3};
            const Extended slope =
                (PairPotential(r + h, s, shells) - PairPotential(r - h, s, shells)) / (2 * h);
            const Extended f = RadialFactor(r);
            // The tolerance is absolute where F is near 0 (1e-8) and grows with F on the steep
            // shell flanks: for |F| = 23.9 it is about 2.5e-7.
            EXPECT_NEAR(f, -slope, 1e-8L * (1 + std::fabs(f))) << "r = " << r << " s = " << s;
        }
    }
}

// --- Forces ------------------------------------------------------------------------

TEST_F(InteractionLaw, PointWithoutPresentPartnersFeelsNothing) {
    PlacePoint(1, 0, 0, 0);
    PosX[2] = 1;  // an absent slot with a position of its own
    PosX[3] = 0;  // an absent slot at the very same place: no error either
    EXPECT_EQ(ForceX(1), 0);
    EXPECT_EQ(ForceY(1), 0);
    EXPECT_EQ(ForceZ(1), 0);
}

TEST_F(InteractionLaw, NoSlotsMeansNoForce) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 1, 0, 0);
    // Both points stay present, and with the full count the result would be kF1. The slot count
    // alone must end the sum before it starts.
    TaonCount = 0;
    EXPECT_EQ(ForceX(1), 0);
}

struct PairCase {
    int i, j;
    bool taoscope;
    Extended forceOnI;  // ForceX(i) with i at the origin and j at (1, 0, 0)
};

class PairForces : public InteractionLaw, public ::testing::WithParamInterface<PairCase> {};

// The points differ in X alone, so Y and Z must be exactly 0, while the X components need a
// tolerance. A negative force on i, which sits at the origin, points away from j.
TEST_P(PairForces, AreEqualAndOppositeAlongTheLine) {
    const PairCase c = GetParam();
    controls::Taoscope = c.taoscope;
    PlacePoint(c.i, 0, 0, 0);
    PlacePoint(c.j, 1, 0, 0);
    EXPECT_NEAR(ForceX(c.i), c.forceOnI, 5e-13L);
    EXPECT_NEAR(ForceX(c.j), -c.forceOnI, 5e-13L);
    EXPECT_EQ(ForceY(c.i), 0);
    EXPECT_EQ(ForceZ(c.i), 0);
    EXPECT_EQ(ForceY(c.j), 0);
    EXPECT_EQ(ForceZ(c.j), 0);
}

constexpr Extended kF1 = -0.426012598519L;  // F(1) with the reference shells

// The values fit a force of -q * F(1), where q is the scope sign times the pair sign. For an odd
// difference q = s * -s = -1 in both scopes, so the force stays kF1. For an even one q = s, so the
// force turns with the scope: 1 and 3 in Taoscope give -kF1.
INSTANTIATE_TEST_SUITE_P(OddAndEvenDifferences, PairForces,
                         ::testing::Values(PairCase{1, 2, false, kF1},
                                           PairCase{1, 2, true, kF1},    // odd: q = -1
                                           PairCase{59, 60, true, kF1},  // held slots too
                                           PairCase{1, 3, false, kF1},
                                           PairCase{1, 3, true, -kF1},  // even: q = s
                                           PairCase{2, 60, true, -kF1}));

TEST_F(InteractionLaw, ForceScalesWithA3) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0, 0, 1);
    // The other tests expect kF1 unscaled, so the reference scale is 1. Here the force becomes 2.5
    // * -0.426 = -1.065.
    A3 = 2.5L;
    EXPECT_NEAR(ForceZ(1), 2.5L * kF1, 5e-12L);
    EXPECT_EQ(ForceX(1), 0);
}

struct ThreePointCase {
    bool taoscope;
    Extended force[3];
};

class ThreePoints : public InteractionLaw, public ::testing::WithParamInterface<ThreePointCase> {};

TEST_P(ThreePoints, XComponentsMatchTheReferenceAndAddUpToZero) {
    const ThreePointCase c = GetParam();
    controls::Taoscope = c.taoscope;
    PlacePoint(1, 0.1L, 0.2L, 0.3L);
    PlacePoint(2, 0.35L, -0.1L, 0.5L);
    PlacePoint(3, 0.9L, 0.4L, -0.2L);
    Extended total = 0;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(ForceX(i), c.force[i - 1], 5e-11L) << "point " << i;
        total += ForceX(i);
    }
    // Far tighter than the check of the single values: the two forces of a pair must cancel almost
    // to the last bit, whatever the reference digits say.
    EXPECT_NEAR(total, 0, 1e-17L);
}

// Point 2 has odd differences to both others, so its force is the same in both scopes. Between 1
// and 3 the difference is even: that share of the force on point 1, about -0.106296, changes its
// sign, while the share from point 2, about -0.000027, stays.
INSTANTIATE_TEST_SUITE_P(
    BothScopes, ThreePoints,
    ::testing::Values(ThreePointCase{false, {-0.1063232776L, -0.4426299861L, 0.5489532637L}},
                      ThreePointCase{true, {0.1062687683L, -0.4426299861L, 0.3363612178L}}));

TEST_F(InteractionLaw, ThreeComponentsOfOnePairFollowTheDirection) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.6L, 0, 0.8L);  // at distance 1
    EXPECT_NEAR(ForceX(1), 0.6L * kF1, 5e-13L);
    EXPECT_EQ(ForceY(1), 0);
    EXPECT_NEAR(ForceZ(1), 0.8L * kF1, 5e-13L);
}

TEST_F(InteractionLaw, FlagsLeftBehindByOtherCodeAreNotTakenForErrors) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 1, 0, 0);
    // Floating-point flags stay set until cleared. If the law tested them without clearing them
    // first, the sound results below would be thrown as errors.
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    EXPECT_NEAR(ForceX(1), kF1, 5e-13L);
    std::feraiseexcept(FE_OVERFLOW);
    EXPECT_NEAR(RadialFactor(1), kF1, 5e-13L);
    std::feraiseexcept(FE_INVALID);
    EXPECT_NEAR(Power(2, 3), 8, 1e-16L);
}

// --- Errors --------------------------------------------------------------------------

struct LawFailure {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    std::string name;
    // Runs after points 1 and 2 are placed at distance 1, so it states just the change that makes
    // the law fail.
    std::function<void()> setUp;
    Kind kind;
};

class LawFailures : public InteractionLaw, public ::testing::WithParamInterface<LawFailure> {};

TEST_P(LawFailures, RaiseTheErrorOfTheFirstFailingOperation) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 1, 0, 0);
    GetParam().setUp();
    ExpectFloatingPointError([] { ForceX(1); }, GetParam().kind);
    // The law leaves nothing behind: the next sound call works.
    testing::ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 1, 0, 0);
    EXPECT_NEAR(ForceX(1), kF1, 5e-13L);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LawFailures,
    ::testing::Values(LawFailure{"CoincidingPoints", [] { PlacePoint(3, 0, 0, 0); },
                                 Kind::DivisionByZero},
                      LawFailure{"ZeroShell", [] { C3 = 0; }, Kind::DivisionByZero},
                      LawFailure{"NegativeShell", [] { D3 = -1.2L; }, Kind::InvalidOperation},
                      // The soft step comes before the shells: Ln 0 fails first.
                      LawFailure{"CoincidingWithNegativeShell",
                                 [] {
                                     // Point 2 moves onto point 1, so the zero distance and the
                                     // negative shell meet in the same pair and their order
                                     // decides the error.
                                     PlacePoint(2, 0, 0, 0);  // the first partner
                                     B3 = -0.3L;
                                 },
                                 Kind::DivisionByZero},
                      // Shells are taken in the order B3, C3, D3.
                      LawFailure{"NegativeBeforeZeroShell",
                                 [] {
                                     // With C3 taken first this would be a division by zero. The
                                     // next case swaps the two faults, so together they fix the
                                     // order.
                                     B3 = -0.3L;
                                     C3 = 0;
                                 },
                                 Kind::InvalidOperation},
                      LawFailure{"ZeroBeforeNegativeShell",
                                 [] {
                                     C3 = 0;
                                     D3 = -1.2L;
                                 },
                                 Kind::DivisionByZero},
                      LawFailure{"ScaleTooLarge",
                                 [] {
                                     // At the distance 1 set before, |F| is 0.43 and the product
                                     // with LDBL_MAX would still be finite. Moving the point to
                                     // 0.65 makes the factor 23.9 and the product overflows.
                                     A3 = LDBL_MAX;
                                     PosX[2] = 0.65L;  // |F| = 23.9 there
                                 },
                                 Kind::Overflow}),
    [](const ::testing::TestParamInfo<LawFailure>& info) { return info.param.name; });

TEST_F(InteractionLaw, CoincidingAbsentPointsOrTheOwnSlotRaiseNothing) {
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 1, 0, 0);
    // Slot 5 lies exactly on point 1, and slot 1 is at distance 0 from itself. Both must be
    // skipped before the distance enters a logarithm.
    PosX[5] = PosY[5] = PosZ[5] = 0;  // absent
    EXPECT_NEAR(ForceX(1), kF1, 5e-13L);
}

TEST_F(InteractionLaw, RadialFactorAtZeroDistanceIsADivisionByZero) {
    ExpectFloatingPointError([] { RadialFactor(0); }, Kind::DivisionByZero);
}

}  // namespace
}  // namespace quendrel
