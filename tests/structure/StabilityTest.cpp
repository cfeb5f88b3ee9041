// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/Stability.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/FastForces.h"
#include "structure/ModeDisplay.h"
#include "structure/StructureTesting.h"

namespace quendrel {
namespace {

using testing::PlacePoint;
using testing::ResetToReferenceLaw;

// Keeps the order of result.modes, so the values of two analyses can be compared index by index.
std::vector<Extended> Eigenvalues(const StabilityResult& result) {
    std::vector<Extended> values;
    for (const Mode& mode : result.modes)
        values.push_back(mode.omega2);
    return values;
}

int CountOfKind(const StabilityResult& result, ModeKind kind) {
    int count = 0;
    for (const Mode& mode : result.modes)
        count += mode.kind == kind ? 1 : 0;
    return count;
}

// Relax brings the pair to its rest first, then the one internal eigenvalue is checked against a
// curvature taken from the potential's values alone.
TEST(Stability, TwoPointsRelaxedStretchAlongTheLawsCurvature) {
    ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    PlacePoint(3, 0.31L, 0, 0);
    RelaxOptions options;
    options.fmax = 1e-10L;
    // Without this step the pair at 0.31 has forces above the bound and the verdict would be
    // NotAtRest. The same fmax goes to the analysis, so both judge the rest by one limit.
    ASSERT_TRUE(Relax(options).converged);

    const StabilityResult result = AnalyseStability(options.fmax);
    // Read after Relax, so r is the separation at rest and not the 0.31 placed.
    const Extended r = PairDistance(1, 3);
    // The factor 2 comes from both points moving: for a pair of stiffness k, the matrix (k, -k;
    // -k, k) has the eigenvalue 2k for the stretch.
    const Extended stretch =
        2 * testing::PairScaleOf(1, 3) * A3 * testing::PotentialSecondDerivative(r);
    EXPECT_NEAR(static_cast<double>(stretch), 22190, 10);
    ASSERT_EQ(result.modes.size(), 6u);
    EXPECT_EQ(result.rigidCount, 5);  // on one line: two rotations
    EXPECT_EQ(CountOfKind(result, ModeKind::Translation), 3);
    EXPECT_EQ(CountOfKind(result, ModeKind::Rotation), 2);
    // The modes ascend by w^2, so the stretch, near 22190, comes after the five rigid ones near 0.
    const Mode& last = result.modes.back();
    EXPECT_EQ(last.kind, ModeKind::Internal);
    EXPECT_NEAR(static_cast<double>(last.omega2 / stretch), 1.0, 1e-6);
    EXPECT_EQ(result.verdict, Verdict::Minimum) << VerdictText(result);
    // The stretch moves the points apart along their line.
    EXPECT_NEAR(static_cast<double>(std::fabs(last.vector[0])), std::sqrt(0.5), 1e-6);
    // The vector holds x, y, z of each moving point in turn: entries 0 and 3 are the x of slots 1
    // and 3. At unit length they are 1/sqrt(2) with opposite signs and so sum to 0; which point
    // gets the minus is arbitrary.
    EXPECT_NEAR(static_cast<double>(last.vector[0] + last.vector[3]), 0.0, 1e-6);
}

// One moving point midway between two held ones: at rest by symmetry, with
// eigenvalues 2 q A3 U''(d) along the line and 2 q A3 U'(d) / d twice across.
struct SaddleCase {
    const char* name;
    Extended d;
    double along, across;  // the expected figures, about
    // How many of the three eigenvalues are negative; across counts twice.
    int unstable;
};

class MidwayPoint : public ::testing::TestWithParam<SaddleCase> {};

TEST_P(MidwayPoint, IsASaddle) {
    const SaddleCase& c = GetParam();
    ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    PlacePoint(57, -c.d, 0, 0);
    PlacePoint(59, c.d, 0, 0);
    // No Relax is needed, as the pulls of the two held points cancel where the point is placed.
    const StabilityResult result = AnalyseStability();
    const Extended q = testing::PairScaleOf(1, 57);
    const Extended along = 2 * q * A3 * testing::PotentialSecondDerivative(c.d);
    // A sideways step leaves d unchanged to first order and only turns the pair's direction, so
    // the slope U'(d) decides here and not the curvature.
    const Extended across = 2 * q * A3 * testing::PotentialFirstDerivative(c.d) / c.d;
    EXPECT_NEAR(static_cast<double>(along), c.along, 0.1);
    EXPECT_NEAR(static_cast<double>(across), c.across, 0.1);

    // Compared exactly: the mirrored distances give equal and opposite forces, with no remainder
    // to allow for.
    EXPECT_EQ(result.largestForce, 0);
    EXPECT_EQ(result.rigidCount, 0);
    ASSERT_EQ(result.modes.size(), 3u);
    std::vector<Extended> expected = {along, across, across};
    // The order depends on d: 0.31 gives -3972.8, 583.1, 583.1, while 0.29 gives -374.2, -374.2,
    // 2181.7. Sorting matches the ascending modes.
    std::sort(expected.begin(), expected.end());
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(static_cast<double>(result.modes[k].omega2 / expected[k]), 1.0, 1e-6);
    EXPECT_EQ(result.verdict, Verdict::Saddle);
    EXPECT_EQ(result.unstableCount, c.unstable);
    EXPECT_EQ(VerdictText(result), "a saddle: unstable along " + std::to_string(c.unstable) +
                                       (c.unstable == 1 ? " mode" : " modes"));
    // Far below the smallest expected size, about 374, so no mode here can pass for flat.
    EXPECT_LT(result.tolerance, 1e-3L);
}

// Between the two distances both signs swap: at 0.31 the line is the one unstable direction, at
// 0.29 the two across it are.
INSTANTIATE_TEST_SUITE_P(Held, MidwayPoint,
                         ::testing::Values(SaddleCase{"d_0_31", 0.31L, -3972.8, 583.1, 1},
                                           SaddleCase{"d_0_29", 0.29L, 2181.7, -374.2, 2}),
                         [](const ::testing::TestParamInfo<SaddleCase>& info) {
                             return info.param.name;
                         });

// A relaxed cluster turned and shifted as a whole keeps its eigenvalues.
struct Motion {
    const char* name;
    Extended angle;  // about the axis (1, 2, 2) / 3
    Extended shift[3];
};

class TurnedCluster : public ::testing::TestWithParam<Motion> {};

// Four points off a common plane, so all three rotations exist: 12 coordinates less 6 rigid modes
// leave 6 internal ones. The places are only a start for Relax.
void PlaceCluster() {
    ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    PlacePoint(2, 0.31L, 0.02L, 0);
    PlacePoint(3, 0.15L, 0.27L, 0.01L);
    PlacePoint(4, 0.14L, 0.1L, 0.26L);
}

// Rodrigues' formula: p cos + (n x p) sin + n (n . p)(1 - cos), then the shift. The axis n must
// have unit length, here 1/9 + 4/9 + 4/9 = 1. A point on the axis stays: p = (1, 2, 2) has dot 3
// and cross 0, so the turn gives p again.
void MoveAll(const Motion& motion) {
    const Extended n[3] = {1.0L / 3, 2.0L / 3, 2.0L / 3};
    const Extended c = std::cos(motion.angle), s = std::sin(motion.angle);
    for (int i = 1; i <= kMaxTaons; ++i) {
        if (!IsGravon[i])
            continue;
        const Extended p[3] = {PosX[i], PosY[i], PosZ[i]};
        const Extended dot = n[0] * p[0] + n[1] * p[1] + n[2] * p[2];
        const Extended cross[3] = {n[1] * p[2] - n[2] * p[1], n[2] * p[0] - n[0] * p[2],
                                   n[0] * p[1] - n[1] * p[0]};
        Extended q[3];
        for (int a = 0; a < 3; ++a)
            q[a] = p[a] * c + cross[a] * s + n[a] * dot * (1 - c) + motion.shift[a];
        PlacePoint(i, q[0], q[1], q[2]);
    }
}

TEST_P(TurnedCluster, KeepsItsEigenvalues) {
    PlaceCluster();
    RelaxOptions options;
    options.fmax = 1e-9L;
    ASSERT_TRUE(Relax(options).converged);
    const StabilityResult before = AnalyseStability(options.fmax);
    MoveAll(GetParam());
    // Turning and shifting round the coordinates anew and no Relax follows, so the force bound is
    // looser than the 1e-9 used before.
    const StabilityResult after = AnalyseStability(1e-7L);
    EXPECT_EQ(before.rigidCount, 6);
    EXPECT_EQ(before.verdict, after.verdict) << VerdictText(after);
    const std::vector<Extended> a = Eigenvalues(before), b = Eigenvalues(after);
    ASSERT_EQ(a.size(), b.size());
    // An absolute bound, since the rigid modes lie near 0, where a ratio would say nothing.
    const Extended tolerance = std::max(before.tolerance, after.tolerance);
    for (std::size_t k = 0; k < a.size(); ++k)
        EXPECT_NEAR(static_cast<double>(a[k]), static_cast<double>(b[k]),
                    static_cast<double>(tolerance))
            << k;
}

// With angle 0 the cosine is 1 and the sine 0, so "shifted" is a pure translation.
INSTANTIATE_TEST_SUITE_P(Motions, TurnedCluster,
                         ::testing::Values(Motion{"turned", 0.7L, {0, 0, 0}},
                                           Motion{"shifted", 0, {1.5L, -2, 0.25L}},
                                           Motion{"turned_and_shifted", 2.1L, {-0.3L, 0.8L, 3}}),
                         [](const ::testing::TestParamInfo<Motion>& info) {
                             return info.param.name;
                         });

// The pair of the first test without Relax: the modes are still worked out, but the verdict names
// no minimum or saddle.
TEST(Stability, ForcesAboveFmaxAreNotAtRest) {
    ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    PlacePoint(3, 0.31L, 0, 0);
    const StabilityResult result = AnalyseStability();
    EXPECT_EQ(result.verdict, Verdict::NotAtRest);
    EXPECT_EQ(VerdictText(result), "not at rest: relax first");
    EXPECT_EQ(result.modes.size(), 6u);
}

TEST(Stability, ModeDisplacementLeavesThePublishedStateAlone) {
    ResetToReferenceLaw();
    PlacePoint(1, 0, 0, 0);
    PlacePoint(57, -0.31L, 0, 0);
    PlacePoint(59, 0.31L, 0, 0);
    const StabilityResult result = AnalyseStability();
    // Index 0 is the lowest mode, the unstable one along the line. The phase pi/2 is the crest of
    // the sine, so the point is displaced by the full 0.1.
    const PointPositions shown = DisplacedAlongMode(result, 0, 0.1L, std::acos(-1.0L) / 2);
    EXPECT_NEAR(static_cast<double>(std::fabs(shown.x[1])), 0.1, 1e-12);  // along the line
    EXPECT_EQ(shown.x[57], PosX[57]);
    // The displaced positions are a separate copy; the model's own point has not moved.
    EXPECT_EQ(PosX[1], 0);
    const std::string csv = EigenvaluesCsv(result);
    EXPECT_EQ(
        csv.rfind("# a saddle: unstable along 1 mode\nindex,omega2,kind,omega,period\n1,-3972.", 0),
        0u)
        << csv;
    const std::string xyz = ModeAnimationXyz(result, 0, 0.1L, 4);
    // Finding the text at position 0 checks the beginning only. The header counts all three
    // points, held ones included, and numbers modes from 1, so index 0 reads mode=1.
    EXPECT_EQ(xyz.rfind("3\nProperties=species:S:1:pos:R:3:slot:I:1:held:L:1 mode=1", 0), 0u);
}

}  // namespace
}  // namespace quendrel
