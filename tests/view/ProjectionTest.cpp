// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Projection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

#include "model/Global.h"

namespace quendrel {
namespace {

// Checks the way from model coordinates to pixels: the angles or the increments fill Rot, Turn
// applies it to a point, and Project scales, centres, shifts and rounds the turned x and z.
// TurnAndProject does this for the first points of the shared arrays and stores the turned points
// back. All of this works on global state, so the fixture resets it before each test, and Rot must
// be computed before points are turned. A point whose pixel does not fit an Integer is refused,
// not clamped.
constexpr Extended kPi = std::numbers::pi_v<Extended>;

using Matrix = std::array<std::array<Extended, 3>, 3>;

// Rows of a times columns of b. For column vectors the right factor acts first, so
// Multiply(Multiply(X, Y), Z) turns about z, then y, then x.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                c[r][k] += a[r][j] * b[j][k];
    return c;
}

// The three elementary right-handed rotations about the fixed axes.
Matrix RotX(Extended a) {
    // A positive angle turns y towards z.
    return {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}};
}
Matrix RotY(Extended b) {
    // A positive angle turns z towards x, which is why the minus sign stands in the last row here.
    return {{{std::cos(b), 0, std::sin(b)}, {0, 1, 0}, {-std::sin(b), 0, std::cos(b)}}};
}
Matrix RotZ(Extended c) {
    // A positive angle turns x towards y.
    return {{{std::cos(c), -std::sin(c), 0}, {std::sin(c), std::cos(c), 0}, {0, 0, 1}}};
}

// The first digit of a field name is the row and the second the column, both counted from 1.
Matrix AsMatrix(const RotationMatrix& m) {
    return {
        {{m.Rot11, m.Rot12, m.Rot13}, {m.Rot21, m.Rot22, m.Rot23}, {m.Rot31, m.Rot32, m.Rot33}}};
}

// EXPECT_NEAR compares doubles, so the entries are narrowed first. A tolerance of 1e-17 is finer
// than the spacing of doubles just below 1 (about 1.1e-16), so entries of that size must round to
// the same double.
void ExpectMatrixNear(const Matrix& expected, const Matrix& actual, Extended tolerance) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(static_cast<double>(expected[r][c]), static_cast<double>(actual[r][c]),
                        static_cast<double>(tolerance))
                << "entry " << r + 1 << c + 1;
}

class ProjectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGlobalState();
        Scale = 120;
        // Gives the centre (352, 96), on which the expected pixels of the later tests rest.
        ComputeCenter(703, 193);
    }
};

// ------------------------------------------------------------- rotation ----

TEST_F(ProjectionTest, ZeroAnglesGiveTheIdentity) {
    Rot.Rot12 = 5;  // whatever was there before
    RotationFromAngles();
    // An exact comparison works because cos 0 is exactly 1 and sin 0 exactly 0; a -0 from a
    // negated sine still equals 0.
    EXPECT_EQ(AsMatrix(Rot), (Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
    Rot.Rot31 = 5;
    RotationFromIncrements();
    EXPECT_EQ(AsMatrix(Rot), (Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
}

struct Angles {
    Extended a, b, c;
};

class RotationTest : public ProjectionTest, public ::testing::WithParamInterface<Angles> {};

TEST_P(RotationTest, AnglesGiveRxRyRz) {
    const Angles angles = GetParam();
    Theta = angles.a;
    Psi = angles.b;
    Phi = angles.c;
    DeltaTheta = DeltaPsi = DeltaPhi = 0.3L;  // must not matter
    RotationFromAngles();
    ExpectMatrixNear(Multiply(Multiply(RotX(angles.a), RotY(angles.b)), RotZ(angles.c)),
                     AsMatrix(Rot), 1e-17L);
}

TEST_P(RotationTest, IncrementsGiveRxRyRz) {
    const Angles angles = GetParam();
    DeltaTheta = angles.a;
    DeltaPsi = angles.b;
    DeltaPhi = angles.c;
    Theta = Psi = Phi = 0.3L;  // must not matter
    RotationFromIncrements();
    ExpectMatrixNear(Multiply(Multiply(RotX(angles.a), RotY(angles.b)), RotZ(angles.c)),
                     AsMatrix(Rot), 1e-17L);
}

// The first three cases turn about one axis each, so a wrong sign or a swapped angle shows by
// itself. The last two mix all three angles, where the order of the factors matters.
INSTANTIATE_TEST_SUITE_P(Angles, RotationTest,
                         ::testing::Values(Angles{0.7L, 0, 0}, Angles{0, 0.7L, 0},
                                           Angles{0, 0, 0.7L}, Angles{0.3L, -1.1L, 2.5L},
                                           Angles{-2.9L, 0.01L, -0.4L}));

TEST_F(ProjectionTest, TurnSumsTheRowsOfRot) {
    Rot = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The inputs 1, 10 and 100 give each coefficient its own decimal digit: x = 1 + 20 + 300 =
    // 321. Using columns in place of rows would give 741.
    const TurnedPoint p = Turn(1, 10, 100);
    EXPECT_EQ(p.x, 321);
    EXPECT_EQ(p.y, 654);
    EXPECT_EQ(p.z, 987);
}

// ------------------------------------------------------------ projection ----

TEST_F(ProjectionTest, CenterRoundsHalvesToEven) {
    // 703 / 2 and 193 / 2 both end in a half: 351.5 goes up to 352 and 96.5 down to 96. Rounding
    // halves up would give 97 for the second.
    EXPECT_EQ(CenterX, 352);  // 351.5
    EXPECT_EQ(CenterY, 96);   // 96.5
    ComputeCenter(705, 195);
    EXPECT_EQ(CenterX, 352);  // 352.5
    EXPECT_EQ(CenterY, 98);   // 97.5
    ComputeCenter(800, 0);
    EXPECT_EQ(CenterX, 400);
    EXPECT_EQ(CenterY, 0);
}

struct ProjectionCase {
    const char* name;
    Extended theta, scale, shiftX, shiftY;
    Extended x, y, z;
    Integer screenX, screenY;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ProjectionCase& c) {
    return out << c.name;
}

class ProjectionTableTest : public ProjectionTest,
                            public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTableTest, TurnsAndProjectsToThePixel) {
    const ProjectionCase& c = GetParam();
    Theta = c.theta;
    Scale = c.scale;
    ShiftX = c.shiftX;
    ShiftY = c.shiftY;
    RotationFromAngles();
    const TurnedPoint turned = Turn(c.x, c.y, c.z);
    // The turned y is the depth and is not passed on, so it cannot move the pixel.
    const std::optional<ScreenPoint> screen = Project(turned.x, turned.z);
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(screen->x, c.screenX);
    EXPECT_EQ(screen->y, c.screenY);
}

// Each pixel is centre + coordinate * scale / 2 + shift, rounded with halves to even. With scale
// 121, x = 1 gives 352 + 60.5 = 412.5, hence 412, and x = 3 gives 352 + 181.5 = 533.5, hence 534.
// With both shifts, 352 + 60 + 10.5 = 422.5 becomes 422 and 96 + 60 - 4.5 = 151.5 becomes 152.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectionTableTest,
    ::testing::Values(
        ProjectionCase{"UnitX", 0, 120, 0, 0, 1, 0, 0, 412, 96},
        ProjectionCase{"UnitZPointsDown", 0, 120, 0, 0, 0, 0, 1, 352, 156},
        ProjectionCase{"DepthIsIgnored", 0, 120, 0, 0, 0, 5, 0, 352, 96},
        ProjectionCase{"ThetaHalfPiTurnsYDown", kPi / 2, 120, 0, 0, 0, 1, 0, 352, 156},
        ProjectionCase{"HalfRoundsDownToEven", 0, 121, 0, 0, 1, 0, 0, 412, 96},
        ProjectionCase{"HalfRoundsUpToEven", 0, 121, 0, 0, 3, 0, 0, 534, 96},
        ProjectionCase{"NegativeHalfToEven", 0, 121, 0, 0, -1, 0, -3, 292, -86},
        ProjectionCase{"ShiftAfterCentre", 0, 120, 10.5L, -4.5L, 1, 0, 1, 422, 152},
        ProjectionCase{"NegativeScaleMirrorsX", 0, -120, 0, 0, 1, 0, 0, 292, 96},
        ProjectionCase{"NegativeScaleMirrorsZ", 0, -120, 0, 0, 0, 0, 1, 352, 36},
        ProjectionCase{"NegativeScaleMirrorsOddOffset", 0, -121, 0, 0, 1, 0, 1, 292, 36}),
    [](const auto& info) { return std::string(info.param.name); });

// One unit is 60 pixels here, so the chosen coordinates give whole offsets up to tiny errors, such
// as -195 and 195 for x = -3.25, and rounding cannot disturb the symmetry.
TEST_F(ProjectionTest, NegativeScaleMirrorsThroughTheCentre) {
    for (Extended x : {-3.25L, -1.0L, 0.4L, 2.0L}) {
        for (Extended z : {-0.75L, 0.0L, 1.5L}) {
            Scale = 120;
            const auto plain = Project(x, z);
            Scale = -120;
            const auto mirrored = Project(x, z);
            ASSERT_TRUE(plain && mirrored);
            EXPECT_EQ(plain->x - CenterX, CenterX - mirrored->x);
            EXPECT_EQ(plain->y - CenterY, CenterY - mirrored->y);
        }
    }
}

// Results at and beyond the edges of the 32-bit range: the point is either
// placed exactly or refused.
struct RangeCase {
    const char* name;
    Extended x;
    std::optional<Integer> screenX;
};

std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << c.name;
}

class ProjectionRangeTest : public ProjectionTest,
                            public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ProjectionRangeTest, FitsOrIsRefused) {
    // The fixture's centre of 352 would move every case away from the edge it is meant to hit.
    CenterX = 0;
    CenterY = 0;
    Scale = 2;  // the turned x is the pixel
    const std::optional<ScreenPoint> screen = Project(GetParam().x, 0);
    // An empty screenX marks a case that must be refused.
    if (GetParam().screenX) {
        ASSERT_TRUE(screen.has_value());
        EXPECT_EQ(screen->x, *GetParam().screenX);
    } else {
        EXPECT_FALSE(screen.has_value());
    }
}

constexpr Integer kMax = std::numeric_limits<Integer>::max();
constexpr Integer kMin = std::numeric_limits<Integer>::min();

// The limit applies to the rounded value. The largest Integer is odd, so half below it rounds down
// to an even number that fits, while half above it rounds up out of the range. The smallest is
// even, so half below it rounds back in. NaN needs its own case because it compares false with
// both limits.
INSTANTIATE_TEST_SUITE_P(
    Edges, ProjectionRangeTest,
    ::testing::Values(RangeCase{"Largest", kMax, kMax}, RangeCase{"Smallest", kMin, kMin},
                      RangeCase{"LargestPlusHalfRoundsDown", kMax - 0.5L, kMax - 1},
                      RangeCase{"HalfAboveLargestRoundsOut", kMax + 0.5L, std::nullopt},
                      RangeCase{"OneAboveLargest", kMax + 1.0L, std::nullopt},
                      RangeCase{"OneBelowSmallest", kMin - 1.0L, std::nullopt},
                      RangeCase{"HalfBelowSmallestRoundsBack", kMin - 0.5L, kMin},
                      RangeCase{"Huge", 1e30L, std::nullopt},
                      RangeCase{"Overflowing", std::numeric_limits<Extended>::max(), std::nullopt},
                      RangeCase{"Infinite", std::numeric_limits<Extended>::infinity(),
                                std::nullopt},
                      RangeCase{"NaN", std::numeric_limits<Extended>::quiet_NaN(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectionTest, AnUnplaceableCoordinateRefusesTheWholePoint) {
    EXPECT_FALSE(Project(0, std::numeric_limits<Extended>::quiet_NaN()).has_value());
    EXPECT_FALSE(Project(1e30L, 0).has_value());
    ScreenX[4] = 11;
    ScreenY[4] = 12;
    // The x of 0 alone would give pixel 352, but neither coordinate may be written, or the point
    // would be left with a mixed position.
    EXPECT_FALSE(ProjectInto(4, 0, -1e30L));
    EXPECT_EQ(ScreenX[4], 11);
    EXPECT_EQ(ScreenY[4], 12);
    EXPECT_TRUE(ProjectInto(4, 1, 0));
    EXPECT_EQ(ScreenX[4], 412);
    EXPECT_EQ(ScreenY[4], 96);
}

// -------------------------------------------------------- turn and project ----

void PlaceDistinctPoints() {
    // Slots count from 1. The values differ from point to point, so a mixed-up index shows, and
    // they are small enough for every point to be placed.
    for (int i = 1; i <= kMaxTaons; ++i) {
        ViewX[i] = 0.1L * i;
        ViewY[i] = -0.05L * i;
        ViewZ[i] = 1 - 0.03L * i;
    }
}

TEST_F(ProjectionTest, ZeroIncrementsOnlyRefreshTheScreenOfTheCountedPoints) {
    PlaceDistinctPoints();
    const auto x = ViewX, y = ViewY, z = ViewZ;
    // No point projects to -7 here, so a slot that still holds it was not written.
    ScreenX.Fill(-7);
    ScreenY.Fill(-7);
    RotationFromIncrements();
    TurnAndProject(19);
    for (int i = 1; i <= kMaxTaons; ++i) {
        // The identity only multiplies by 1 and adds zeros, so even exact comparison holds.
        EXPECT_EQ(ViewX[i], x[i]);
        EXPECT_EQ(ViewY[i], y[i]);
        EXPECT_EQ(ViewZ[i], z[i]);
        if (i <= 19) {
            // In the default rounding mode nearbyint takes halves to even, the same rule as
            // Project.
            EXPECT_EQ(ScreenX[i], static_cast<Integer>(std::nearbyint(352 + x[i] * 120 / 2)));
            EXPECT_EQ(ScreenY[i], static_cast<Integer>(std::nearbyint(96 + z[i] * 120 / 2)));
        } else {
            EXPECT_EQ(ScreenX[i], -7) << i;
            EXPECT_EQ(ScreenY[i], -7) << i;
        }
    }
}

TEST_F(ProjectionTest, TwoCallsTurnTwiceAboutZ) {
    ViewX[1] = 1;
    ViewX[2] = 0.5L;
    ViewY[2] = -2;
    ViewZ[2] = 0.25L;
    DeltaPhi = 0.01L;
    RotationFromIncrements();
    TurnAndProject(2);
    TurnAndProject(2);
    // The second call starts from the points the first one stored, so two turns of 0.01 make 0.02
    // although Rot is computed only once. Point 2 starts at (0.5, -2), which gives x = 0.5c + 2s
    // and y = 0.5s - 2c.
    const Extended c = std::cos(0.02L), s = std::sin(0.02L);
    EXPECT_NEAR(static_cast<double>(ViewX[1]), static_cast<double>(c), 1e-17);
    EXPECT_NEAR(static_cast<double>(ViewY[1]), static_cast<double>(s), 1e-17);
    EXPECT_EQ(ViewZ[1], 0);
    EXPECT_NEAR(static_cast<double>(ViewX[2]), static_cast<double>(0.5L * c + 2 * s), 1e-17);
    EXPECT_NEAR(static_cast<double>(ViewY[2]), static_cast<double>(0.5L * s - 2 * c), 1e-17);
    EXPECT_EQ(ViewZ[2], 0.25L);
    EXPECT_EQ(ScreenX[1], 412);  // 352 + 60·cos 0.02 = 411.988
    // z stays 0.25, so the row is 96 + 0.25 * 60 = 111.
    EXPECT_EQ(ScreenY[2], 111);
}

TEST_F(ProjectionTest, CountsOfZeroOrLessDoNothingAndLargeCountsStopAtTheLastSlot) {
    PlaceDistinctPoints();
    DeltaTheta = 0.5L;
    RotationFromIncrements();
    const auto x = ViewX;
    TurnAndProject(0);
    TurnAndProject(-5);
    for (int i = 1; i <= kMaxTaons; ++i)
        EXPECT_EQ(ViewX[i], x[i]);
    ProjectedPoints projected;
    // A count of 1000 is beyond kMaxTaons; running on would leave the arrays. Each point that gets
    // a pixel has its flag set in projected.
    TurnAndProject(1000, projected);
    for (int i = 1; i <= kMaxTaons; ++i)
        EXPECT_TRUE(projected[i]) << i;
    // A turn about x changes y, so this shows that the last slot was reached.
    EXPECT_NE(ViewY[kMaxTaons], -0.05L * kMaxTaons);
}

TEST_F(ProjectionTest, AnUnplaceablePointIsTurnedButKeepsItsScreenPosition) {
    ViewX[2] = 1e30L;
    ViewX[3] = std::numeric_limits<Extended>::quiet_NaN();
    ViewX[1] = 1;
    ScreenX.Fill(-7);
    ScreenY.Fill(-7);
    DeltaTheta = kPi;  // turns z and y around: (x, y, z) -> (x, -y, -z)
    ViewY[2] = 1;
    RotationFromIncrements();
    ProjectedPoints projected;
    TurnAndProject(3, projected);
    EXPECT_TRUE(projected[1]);
    EXPECT_FALSE(projected[2]);
    EXPECT_FALSE(projected[3]);
    EXPECT_EQ(ScreenX[1], 412);
    EXPECT_EQ(ScreenX[2], -7);
    // The turned z of point 2 would fit, yet its row is kept too, since a point is placed whole or
    // not at all.
    EXPECT_EQ(ScreenY[2], -7);
    EXPECT_EQ(ScreenX[3], -7);
    // The turn by pi takes y from 1 to -1, so the model point moves on with the others even when
    // its pixel is refused.
    EXPECT_NEAR(static_cast<double>(ViewY[2]), -1.0, 1e-15);
}

}  // namespace
}  // namespace quendrel
