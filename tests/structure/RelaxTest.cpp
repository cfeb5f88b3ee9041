// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/Relax.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/Integration.h"

#include "dynamics/FastForces.h"
#include "model/ModelState.h"
#include "structure/StructureTesting.h"

namespace quendrel {
namespace {

using testing::LoadLattice;
using testing::PlacePoint;
using testing::ResetToReferenceLaw;

// Two moving points d apart along the unit direction (ux, uy, uz).
struct TwoPointCase {
    const char* name;
    Extended distance;
    // A unit vector, so that distance is the real separation: (0.6, 0.8, 0) has length 1, since
    // 0.36 + 0.64 = 1.
    Extended ux, uy, uz;
    bool taoscope;
};

class TwoPointRelax : public ::testing::TestWithParam<TwoPointCase> {};

TEST_P(TwoPointRelax, EndsWhereTheLawIsZero) {
    const TwoPointCase& c = GetParam();
    ResetToReferenceLaw();
    controls::Taoscope = c.taoscope;
    PlacePoint(1, 0.1L, -0.2L, 0.3L);
    // The partner sits in slot 2 with the taoscope and in slot 3 without it. For outside_diagonal
    // it lands at x = 0.1 + 0.31 * 0.6 = 0.286 and y = -0.2 + 0.31 * 0.8 = 0.048.
    PlacePoint(c.taoscope ? 2 : 3, 0.1L + c.distance * c.ux, -0.2L + c.distance * c.uy,
               0.3L + c.distance * c.uz);
    // A speed the relaxation has to remove: the checks at the end want zero in both copies of the
    // velocity.
    testing::SetVelocity(c.taoscope ? 2 : 3, 0.5L, 0, 0);

    RelaxOptions options;
    options.fmax = 1e-10L;
    const RelaxResult result = Relax(options);

    ASSERT_EQ(result.outcome, RelaxOutcome::Converged) << RelaxSummary(result, options.fmax);
    EXPECT_TRUE(result.converged);
    EXPECT_LE(result.largestForce, 1e-10L);
    EXPECT_LT(result.potential, result.startPotential);
    // The expected distance comes from the law, not from the relaxation. Its limits are the two
    // starting distances of the cases, so the same zero has to be reached from inside and from
    // outside.
    const Extended expected = testing::ZeroOfLaw(0.29L, 0.31L);
    EXPECT_NEAR(static_cast<double>(PairDistance(1, c.taoscope ? 2 : 3) / expected), 1.0, 1e-12)
        << "r = " << static_cast<double>(PairDistance(1, c.taoscope ? 2 : 3));
    // The result is the published state, stopped, in every copy.
    for (int i : {1, c.taoscope ? 2 : 3}) {
        EXPECT_EQ(VelX[i], 0);
        EXPECT_EQ(NewVelX[i], 0);
        EXPECT_EQ(NewPosY[i], PosY[i]);
        EXPECT_EQ(ViewZ[i], PosZ[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wells, TwoPointRelax,
    ::testing::Values(TwoPointCase{"outside_along_x", 0.31L, 1, 0, 0, false},
                      TwoPointCase{"inside_along_x", 0.29L, 1, 0, 0, false},
                      TwoPointCase{"outside_diagonal", 0.31L, 0.6L, 0.8L, 0, false},
                      TwoPointCase{"outside_taoscope", 0.31L, 0, 0.6L, 0.8L, true}),
    [](const ::testing::TestParamInfo<TwoPointCase>& info) { return info.param.name; });

TEST(Relax, LatticeConvergesWithVNeverRisingAndHeldPointsKept) {
    LoadLattice();
    const ModelState before = ModelState::Capture();
    // Driven by hand instead of through Relax, so that V can be checked after each iteration. The
    // new coordinates reach the model only with Apply.
    Relaxation relaxation{RelaxOptions{}};
    Extended last = relaxation.Progress().potential;
    // Near the end V's sum of 1,770 pair terms is rounded by about 1e-16 of
    // its size, more than a step lowers it: no rise beyond that rounding.
    const Extended rounding = 1e-14L * std::fabs(last);
    while (!relaxation.Done()) {
        relaxation.Iterate();
        EXPECT_LE(relaxation.Progress().potential, last + rounding)
            << relaxation.Progress().iteration;
        last = relaxation.Progress().potential;
    }
    // Nothing changes before Apply.
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    const RelaxResult result = relaxation.Result();
    EXPECT_EQ(result.outcome, RelaxOutcome::Converged) << RelaxSummary(result, kDefaultFmax);
    // 60 points less the four held slots 57 to 60. The held ones still count in V: its 1,770 pairs
    // are 60 * 59 / 2.
    EXPECT_EQ(result.movingPoints, 56);
    // The minimum of the worked example of docs/structures.md: of the
    // lattice's many minima, the one its relaxations have always reached.
    EXPECT_NEAR(static_cast<double>(result.potential), -449.354810311, 1e-9);
    relaxation.Apply();
    for (int i = 57; i <= 60; ++i) {
        // Compared by bits and after Apply: a held point must not come back even slightly rounded.
        EXPECT_TRUE(SameBits(PosX[i], before.PosX[i]));
        EXPECT_TRUE(SameBits(PosZ[i], before.PosZ[i]));
    }
}

// The default fmax: a relaxed lattice run for 1,000 steps at its own dt moves
// no point by more than 1e-6 of its extent.
TEST(Relax, DefaultFmaxKeepsTheRelaxedLatticeStillForAThousandSteps) {
    LoadLattice();
    // Relax leaves the points at rest, so what moves them in the following steps is the force left
    // below fmax. Without convergence the limit on the movement would say nothing about fmax.
    ASSERT_TRUE(Relax(RelaxOptions{}).converged);
    const ModelState relaxed = ModelState::Capture();
    const Extended extent = ModelExtent();
    for (int step = 0; step < 1000; ++step)
        AdvanceOneStep();
    Extended largest = 0;
    for (int i = 1; i <= kMaxTaons; ++i) {
        const Extended dx = PosX[i] - relaxed.PosX[i], dy = PosY[i] - relaxed.PosY[i],
                       dz = PosZ[i] - relaxed.PosZ[i];
        largest = std::max(largest, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    EXPECT_LE(largest, 1e-6L * extent) << static_cast<double>(largest / extent);
}

TEST(Relax, ConstructionHoldsTheLastEightSlots) {
    LoadLattice();
    controls::Construction = true;
    const ModelState before = ModelState::Capture();
    RelaxOptions options;
    options.maxIterations = 5;
    const RelaxResult result = Relax(options);
    // With Construction on, slots 53 to 60 are held: 60 - 8 = 52 points move, against 56 without
    // it.
    EXPECT_EQ(result.movingPoints, 52);
    EXPECT_EQ(result.iterations, 5);
    EXPECT_EQ(result.outcome, RelaxOutcome::IterationLimit);
    EXPECT_FALSE(result.converged);
    for (int i = 53; i <= 60; ++i)
        EXPECT_TRUE(SameBits(PosY[i], before.PosY[i]));
    // Stopping at the iteration limit still publishes the progress made, so a moving point has
    // changed although converged is false.
    EXPECT_FALSE(SameBits(PosY[1], before.PosY[1]));
}

// A trial the law cannot answer is refused, never an error: the line search
// backs off and the command still converges.
struct RefusalCase {
    const char* name;
    int firstRefused;  // evaluations counted from 1 (the start)
    int refusedCount;
};

class RefusedTrials : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedTrials, AreBackedOffFrom) {
    const RefusalCase& c = GetParam();
    ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    PlacePoint(3, 0.31L, 0, 0);
    // CurrentMovingPoints reads the model, so the points have to be placed before the probe is
    // made.
    LawProbe probe(CurrentMovingPoints());
    int evaluation = 0;
    probe.RefuseTrialsWhere([&](const std::vector<Extended>&) {
        ++evaluation;
        // The range excludes its end: three_trials refuses evaluations 2, 3 and 4 and lets the
        // fifth through. No case refuses evaluation 1, the start, because there is nothing earlier
        // to back off to.
        return evaluation >= c.firstRefused && evaluation < c.firstRefused + c.refusedCount;
    });
    RelaxOptions options;
    options.fmax = 1e-10L;
    Relaxation relaxation(options, probe);
    while (!relaxation.Done())
        relaxation.Iterate();
    const RelaxResult result = relaxation.Result();
    EXPECT_EQ(result.outcome, RelaxOutcome::Converged) << RelaxSummary(result, options.fmax);
    // The match is exact: a refusal is counted once, and no trial besides the planned ones is
    // refused.
    EXPECT_EQ(result.refusedTrials, c.refusedCount);
}

INSTANTIATE_TEST_SUITE_P(Seam, RefusedTrials,
                         ::testing::Values(RefusalCase{"first_trial", 2, 1},
                                           RefusalCase{"three_trials", 2, 3},
                                           RefusalCase{"later_trial", 4, 1}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return info.param.name;
                         });

// Two points at -a and +a pulled together: a trial that moves each by a puts
// them at one place, where the law divides by zero.
TEST(Relax, TrialOnTopOfEachOtherIsRefused) {
    ResetToReferenceLaw();
    const Extended a = 0.155L;
    PlacePoint(1, -a, 0, 0);
    PlacePoint(3, a, 0, 0);
    LawProbe probe(CurrentMovingPoints());
    // The coordinates are x, y, z of slot 1, then of slot 3; all zeros put both points at the
    // origin.
    const LawValues together = probe.At({0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(together.valid);
    const ModelState before = ModelState::Capture();
    // The same probe must still answer after a refusal, here for points 2a = 0.31 apart, and must
    // not write the trial into the model.
    const LawValues apart = probe.At({-a, 0, 0, a, 0, 0});
    EXPECT_TRUE(apart.valid);
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
}

// Here the start itself cannot be evaluated, so there is no good place to back off to and the
// outcome is CannotEvaluate. The third point, standing apart, does not change that.
TEST(Relax, PointsAtOnePlaceLeaveTheModelAsItWas) {
    ResetToReferenceLaw();
    PlacePoint(1, 0.2L, 0, 0);
    PlacePoint(3, 0.2L, 0, 0);
    PlacePoint(5, 0.5L, 0, 0);
    const ModelState before = ModelState::Capture();
    const RelaxResult result = Relax(RelaxOptions{});
    EXPECT_EQ(result.outcome, RelaxOutcome::CannotEvaluate);
    EXPECT_FALSE(result.converged);
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
}

TEST(Relax, NotNumbersLeaveTheModelAsItWas) {
    ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    PlacePoint(3, std::numeric_limits<Extended>::quiet_NaN(), 0, 0);
    const RelaxResult result = Relax(RelaxOptions{});
    EXPECT_EQ(result.outcome, RelaxOutcome::CannotEvaluate);
    EXPECT_TRUE(std::isnan(PosX[3]));
}

TEST(Relax, PointsOutOfReachAreAtRestAnywhere) {
    ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    // At distance 2 there is no force to lower: the result counts as converged without one
    // iteration, but has an outcome of its own that the summary puts in words.
    PlacePoint(3, 2, 0, 0);
    const RelaxResult result = Relax(RelaxOptions{});
    EXPECT_EQ(result.outcome, RelaxOutcome::OutOfReach);
    EXPECT_TRUE(result.converged);
    EXPECT_EQ(result.iterations, 0);
    EXPECT_NE(RelaxSummary(result, kDefaultFmax).find("out of each other's reach"),
              std::string::npos);
}

TEST(Relax, NoMovingPointsIsAlreadyRelaxed) {
    ResetToReferenceLaw();
    // Slots 57 and 58 are held, so neither point of this pair is free to move and there is nothing
    // to iterate.
    PlacePoint(57, 0, 0, 0);
    PlacePoint(58, 0.3L, 0, 0);
    const RelaxResult result = Relax(RelaxOptions{});
    EXPECT_EQ(result.movingPoints, 0);
    EXPECT_EQ(result.iterations, 0);
}

}  // namespace
}  // namespace quendrel
