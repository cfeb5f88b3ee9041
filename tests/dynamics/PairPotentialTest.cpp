// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/PairPotential.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

namespace quendrel {
namespace {

// The shell lengths of the law's reference values.
constexpr std::array<Extended, 3> kReferenceShells = {0.3L, 0.671L, 1.2L};

struct SlopeCase {
    Extended r;
    int scopeSign;
    double radialFactor;  // the law's F(r) for the shells 0.3, 0.671, 1.2
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const SlopeCase& c, std::ostream* out) {
    *out << "r=" << static_cast<double>(c.r) << " s=" << c.scopeSign;
}

class PotentialSlopeCases : public ::testing::TestWithParam<SlopeCase> {};

// The editor's picture shows -dU/dr as the radial factor; it must agree with
// the law's reference values.
TEST_P(PotentialSlopeCases, AgreesWithTheLawsRadialFactor) {
    const SlopeCase& c = GetParam();
    const double slope = static_cast<double>(PotentialSlope(c.r, c.scopeSign, kReferenceShells));
    // Relative tolerance: 2.4e-5 for the value -23.885, but 2.6e-7 for 0.26.
    EXPECT_NEAR(slope, c.radialFactor, 1e-6 * std::fabs(c.radialFactor));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PotentialSlopeCases,
    ::testing::Values(SlopeCase{0.1L, -1, -0.260438570193}, SlopeCase{0.1L, +1, 0.260438570193},
                      SlopeCase{0.3L, -1, 12.095692763}, SlopeCase{0.65L, +1, -23.8850331279},
                      SlopeCase{1.0L, -1, -0.426012598519}, SlopeCase{1.2L, +1, 3.02392319076}));

TEST(PairPotential, StepsFromMinusTheScopeSignInsideToZeroOutside) {
    EXPECT_NEAR(static_cast<double>(PairPotential(0.05L, +1, kReferenceShells)), -1, 1e-5);
    EXPECT_NEAR(static_cast<double>(PairPotential(0.05L, -1, kReferenceShells)), 1, 1e-5);
    // Between the soft step and the first shell at 0.3 neither contributes, so the potential has
    // already fallen to 0.
    EXPECT_NEAR(static_cast<double>(PairPotential(0.17L, -1, kReferenceShells)), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(PairPotential(2.0L, -1, kReferenceShells)), 0, 1e-300)
        << "vanishes between the shells and the far bump";
}

TEST(PairPotential, IsItsLimitMinusTheScopeSignAtZeroDistance) {
    // Zero is an allowed argument here and gives the limit exactly, whereas the law's radial
    // factor raises a division by zero there.
    EXPECT_EQ(PairPotential(0, +1, kReferenceShells), -1);
    EXPECT_EQ(PairPotential(0, -1, kReferenceShells), 1);
    EXPECT_NEAR(static_cast<double>(PairPotential(1e-30L, -1, kReferenceShells)), 1, 1e-15);
}

TEST(PairPotential, LeavesNoFloatingPointFlagBehind) {
    std::feclearexcept(FE_ALL_EXCEPT);
    // The extremes make intermediate powers leave the range: 1e4000 squared passes the extended
    // limit of about 1.2e4932, and 1e-4000 squared underflows.
    for (Extended r : {0.0L, 1e-4000L, 0.05L, 0.3L, 30.0L, 1e30L, 1e4000L})
        PairPotential(r, -1, kReferenceShells);
    // FE_ALL_EXCEPT includes the inexact flag, which almost any rounded operation sets, so the
    // function has to restore the flags and not merely avoid errors.
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(PairPotential, HasABumpOfAbout1Point23JustInsideEachShell) {
    for (Extended length : kReferenceShells) {
        // The other two shells go out to 50, so a single bump is measured. The same height for
        // 0.3, 0.671 and 1.2 shows that it depends on r / length and not on the length itself.
        const Extended top = PairPotential(0.9965L * length, -1, {length, 50, 50});
        EXPECT_NEAR(static_cast<double>(top), 1.2307, 1e-3) << static_cast<double>(length);
    }
}

}  // namespace
}  // namespace quendrel
