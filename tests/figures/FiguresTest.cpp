// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/Figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "model/Global.h"

namespace quendrel {
namespace {

// Every variable the builder may touch, to compare whole states.
struct Snapshot {
    // The members are copies, not references, so a snapshot keeps its values while a later build
    // changes the globals.
    PointArray<Extended> posX, posY, posZ, velX, velY, velZ;
    PointArray<Extended> newPosX, newPosY, newPosZ, newVelX, newVelY, newVelZ;
    PointArray<Extended> viewX, viewY, viewZ;
    PointArray<Flag> isGravon;
    Extended a1, b1, a2, b2, c2, d2, a3, b3, c3, d3, timeStep;
    Integer taonCount;

    static Snapshot Take() {
        // The members are filled by position, so this list must follow the order of the
        // declarations above. Two swapped arrays of the same type would still compile and would
        // only confuse the comparisons.
        return {PosX,    PosY,     PosZ,    VelX,    VelY,    VelZ,     NewPosX,
                NewPosY, NewPosZ,  NewVelX, NewVelY, NewVelZ, ViewX,    ViewY,
                ViewZ,   IsGravon, A1,      B1,      A2,      B2,       C2,
                D2,      A3,       B3,      C3,      D3,      TimeStep, TaonCount};
    }
};

// Points are numbered from 1, so slot 0 is not compared. A NaN is unequal even to itself, so a
// pair of NaNs is accepted explicitly; without that, a state holding one would differ from its own
// copy.
bool SameArray(const PointArray<Extended>& a, const PointArray<Extended>& b) {
    for (int i = 1; i <= kMaxTaons; ++i) {
        // Bitwise equal, so that a second build is the very same state.
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    }
    return true;
}

// Leaves out the three view arrays, so that a test can state that a build changed the picture but
// not the model. The loops run over pointers to members; a variable added to Snapshot must be
// added here too, or changes to it go unnoticed.
bool SameModel(const Snapshot& a, const Snapshot& b) {
    for (auto member :
         {&Snapshot::posX, &Snapshot::posY, &Snapshot::posZ, &Snapshot::velX, &Snapshot::velY,
          &Snapshot::velZ, &Snapshot::newPosX, &Snapshot::newPosY, &Snapshot::newPosZ,
          &Snapshot::newVelX, &Snapshot::newVelY, &Snapshot::newVelZ}) {
        if (!SameArray(a.*member, b.*member))
            return false;
    }
    for (int i = 1; i <= kMaxTaons; ++i) {
        if (a.isGravon[i] != b.isGravon[i])
            return false;
    }
    for (auto member :
         {&Snapshot::a1, &Snapshot::b1, &Snapshot::a2, &Snapshot::b2, &Snapshot::c2, &Snapshot::d2,
          &Snapshot::a3, &Snapshot::b3, &Snapshot::c3, &Snapshot::d3, &Snapshot::timeStep}) {
        if (a.*member != b.*member)
            return false;
    }
    return a.taonCount == b.taonCount;
}

// Adds the view to SameModel, for the tests that compare one build with the next.
bool SameState(const Snapshot& a, const Snapshot& b) {
    return SameModel(a, b) && SameArray(a.viewX, b.viewX) && SameArray(a.viewY, b.viewY) &&
           SameArray(a.viewZ, b.viewZ);
}

// Reads a point of the built figure. The spiral is written to the view arrays alone, so its tests
// look here and not at PosX, PosY and PosZ.
Point3 View(int i) {
    return {ViewX[i], ViewY[i], ViewZ[i]};
}

long double Distance(const Point3& p, const Point3& q) {
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                     (p.z - q.z) * (p.z - q.z));
}

// Both sides are rounded to double before they are compared. Neighbouring doubles near 1 are about
// 1e-16 apart, so a tolerance of 1e-18 there asks for the very same double; where 0 is expected it
// works as a real tolerance.
void ExpectPointNear(const Point3& actual, const Point3& expected, double tolerance) {
    EXPECT_NEAR(static_cast<double>(actual.x), static_cast<double>(expected.x), tolerance);
    EXPECT_NEAR(static_cast<double>(actual.y), static_cast<double>(expected.y), tolerance);
    EXPECT_NEAR(static_cast<double>(actual.z), static_cast<double>(expected.z), tolerance);
}

class FiguresTest : public ::testing::Test {
  protected:
    // A model with something in every slot, so that untouched values show.
    void SetUp() override {
        // The model lives in globals that outlast a test, so each test first clears what the one
        // before it left.
        ResetGlobalState();
        TaonCount = 60;
        TimeStep = 0.0125L;
        // The value -9 is none of the defaults that the square sets, so a parameter that the build
        // skips is noticed.
        A1 = B1 = A2 = B2 = C2 = D2 = A3 = B3 = C3 = D3 = -9;
        for (int i = 1; i <= kMaxTaons; ++i) {
            for (PointArray<Extended>* a : {&PosX, &PosY, &PosZ, &VelX, &VelY, &VelZ, &NewPosX,
                                            &NewPosY, &NewPosZ, &NewVelX, &NewVelY, &NewVelZ}) {
                (*a)[i] = i + 0.25L * static_cast<Extended>(a - &PosX);
            }
            // The view starts at 101 and above, far from the figures' coordinates, so a point that
            // was neither cleared nor placed stands out.
            ViewX[i] = ViewY[i] = ViewZ[i] = 100 + i;
            IsGravon[i] = i % 3 == 0 ? 1 : 0;
        }
        // Kind 1 is the one for which the spiral gets its points; with kind 2 the build only
        // clears the view.
        FigureKind = 1;
    }
};

// ------------------------------------------------------------ DividePoint ----

TEST(DividePointTest, RatioOneGivesTheMidpoint) {
    // The three DividePoint tests fit (p + ratio * q) / (1 + ratio). Here x = (1 + 3) / 2 = 2, y =
    // (-2 + 4) / 2 = 1 and z = (0.5 - 0.5) / 2 = 0.
    const Point3 m = DividePoint({1, -2, 0.5L}, {3, 4, -0.5L}, 1);
    EXPECT_EQ(m.x, 2);
    EXPECT_EQ(m.y, 1);
    EXPECT_EQ(m.z, 0);
}

TEST(DividePointTest, RatioHalfGivesTheFirstThird) {
    const Point3 p{0.3L, -1.7L, 2};
    const Point3 q{-4.1L, 0.9L, 5};
    ExpectPointNear(DividePoint(p, q, 0.5),
                    {p.x + (q.x - p.x) / 3, p.y + (q.y - p.y) / 3, p.z + (q.z - p.z) / 3}, 1e-18);
    // A ratio of 0.5 means one part to two parts, not half way: x = (0 + 0.5 * 3) / 1.5 = 1. The
    // results are whole numbers, so they can be compared exactly.
    const Point3 r = DividePoint({0, 0, 0}, {3, 6, -9}, 0.5);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.z, -3);
}

TEST(DividePointTest, RatioZeroGivesTheStartPoint) {
    const Point3 r = DividePoint({1.5L, 2, 3}, {7, 8, 9}, 0);
    EXPECT_EQ(r.x, 1.5L);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.z, 3);
}

// ----------------------------------------------------------------- spiral ----

class SpiralFigureTest : public FiguresTest {
  protected:
    void SetUp() override {
        FiguresTest::SetUp();
        // BuildFigure picks the figure by this flag. It is set after the base SetUp, so that the
        // reset there cannot undo it.
        SpiralMode = true;
    }
};

TEST_F(SpiralFigureTest, StartPointsFormTheDoublePyramid) {
    BuildFigure();
    // Points 1, 2 and 3 form an equilateral triangle of side 1 in the plane y = 0. Its height is h
    // = 0.8660, and r = 0.5774 is the distance from a corner to the centre, so the centre lies at
    // z = h - r = 0.2887. Points 4 and 5 are the two tips, w = 0.7071 to either side of that
    // centre.
    const long double h = std::sqrt(0.75L);
    const long double r = 1 / std::sqrt(3.0L);
    const long double w = std::sqrt(0.5L);
    ExpectPointNear(View(1), {0, 0, 0}, 0);
    ExpectPointNear(View(2), {1, 0, 0}, 0);
    ExpectPointNear(View(3), {0.5L, 0, h}, 1e-18);
    ExpectPointNear(View(4), {0.5L, w, h - r}, 1e-18);
    ExpectPointNear(View(5), {0.5L, -w, h - r}, 1e-18);
}

struct KnownPoint {
    int index;
    Point3 position;
};

class SpiralPointTest : public SpiralFigureTest,
                        public ::testing::WithParamInterface<KnownPoint> {};

TEST_P(SpiralPointTest, MatchesToSixDecimals) {
    BuildFigure();
    // The expected positions are written with six decimals, so half a unit of the last one is
    // allowed.
    ExpectPointNear(View(GetParam().index), GetParam().position, 5e-7);
}

// Point 6 can be checked by hand from points 1, 2, 5 and 3: x = 2/3 (0 + 1 + 0.5) - 0.5 = 0.5 and
// z = 2/3 * 0.288675 - 0.866025 = -0.673575. Point 19 ends the chain, so errors from the steps
// that lead to it show up there.
INSTANTIATE_TEST_SUITE_P(Points, SpiralPointTest,
                         ::testing::Values(KnownPoint{6, {0.500000L, -0.471405L, -0.673575L}},
                                           KnownPoint{10, {1.981481L, -0.058198L, -0.179382L}},
                                           KnownPoint{19, {2.476814L, 0.289363L, -0.949825L}}));

TEST_F(SpiralFigureTest, KeepsTheDistancesOfTheStartPyramid) {
    BuildFigure();
    EXPECT_NEAR(static_cast<double>(Distance(View(1), View(2))), 1.0, 1e-18);
    // From a tip to a corner of the triangle the squared distance is r * r + w * w = 1/3 + 1/2 =
    // 5/6, so these edges are about 0.9129 long and not 1.
    EXPECT_NEAR(static_cast<double>(Distance(View(4), View(1))), std::sqrt(5.0 / 6.0), 1e-15);
    EXPECT_NEAR(static_cast<double>(Distance(View(4), View(5))), 2 * std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(static_cast<double>(Distance(View(4), View(5))), 1.414214, 5e-7);
}

// Each new point is the reflection of the opposite corner through the centroid
// of the shared face: n + d = 2/3 (a + b + c).
struct Step {
    int n, a, b, c, d;
};

class SpiralStepTest : public SpiralFigureTest, public ::testing::WithParamInterface<Step> {};

TEST_P(SpiralStepTest, NewPointMirrorsTheOppositeCornerThroughTheFaceCentroid) {
    BuildFigure();
    const Step& s = GetParam();
    const Point3 a = View(s.a), b = View(s.b), c = View(s.c), d = View(s.d), n = View(s.n);
    ExpectPointNear(
        {n.x + d.x, n.y + d.y, n.z + d.z},
        {2 * (a.x + b.x + c.x) / 3, 2 * (a.y + b.y + c.y) / 3, 2 * (a.z + b.z + c.z) / 3}, 1e-15);
}

// Each row uses only points with lower numbers, so the rows can be built from top to bottom: step
// 7 needs point 6, which step 6 has just made. Changing one row therefore moves later points as
// well.
INSTANTIATE_TEST_SUITE_P(FourteenSteps, SpiralStepTest,
                         ::testing::Values(Step{6, 1, 2, 5, 3}, Step{7, 1, 2, 6, 5},
                                           Step{8, 2, 6, 7, 1}, Step{9, 2, 6, 8, 7},
                                           Step{10, 2, 8, 9, 6}, Step{11, 2, 8, 10, 9},
                                           Step{12, 2, 10, 11, 8}, Step{13, 2, 10, 12, 11},
                                           Step{14, 10, 12, 13, 2}, Step{15, 10, 12, 14, 13},
                                           Step{16, 10, 14, 15, 12}, Step{17, 10, 14, 16, 15},
                                           Step{18, 10, 16, 17, 14}, Step{19, 10, 16, 18, 17}));

TEST_F(SpiralFigureTest, TouchesOnlyTheViewOfTheFirstNineteenPoints) {
    const Snapshot before = Snapshot::Take();
    BuildFigure();
    EXPECT_TRUE(SameModel(before, Snapshot::Take()));
    // SetUp had put 100 + i here, so a 0 means that the build cleared the rest of the view.
    for (int i = 20; i <= kMaxTaons; ++i) {
        EXPECT_EQ(ViewX[i], 0) << i;
        EXPECT_EQ(ViewY[i], 0) << i;
        EXPECT_EQ(ViewZ[i], 0) << i;
    }
    // Point 1 itself lies at the origin and looks like a cleared point, so the check starts at 2.
    for (int i = 2; i <= 19; ++i)
        EXPECT_NE(Distance(View(i), {0, 0, 0}), 0) << i;
}

TEST_F(SpiralFigureTest, AnotherFigureKindOnlyClearsTheView) {
    FigureKind = 2;
    const Snapshot before = Snapshot::Take();
    BuildFigure();
    EXPECT_TRUE(SameModel(before, Snapshot::Take()));
    // The loop starts at 1 this time: with this kind even the first nineteen points stay at 0.
    for (int i = 1; i <= kMaxTaons; ++i) {
        EXPECT_EQ(ViewX[i], 0) << i;
        EXPECT_EQ(ViewY[i], 0) << i;
        EXPECT_EQ(ViewZ[i], 0) << i;
    }
}

TEST_F(SpiralFigureTest, RebuildingUndoesEarlierTurning) {
    BuildFigure();
    const Snapshot once = Snapshot::Take();
    ViewX[7] = 42;  // as a turned spiral would have it
    // The second build must not start from what the view holds. Points 8 and 9 are made from point
    // 7, so the 42 would otherwise spread along the chain.
    BuildFigure();
    EXPECT_TRUE(SameState(once, Snapshot::Take()));
}

// ----------------------------------------------------------------- square ----

class SquareFigureTest : public FiguresTest {
  protected:
    void SetUp() override {
        FiguresTest::SetUp();
        SpiralMode = false;
    }
};

TEST_F(SquareFigureTest, FourRestingGravonsAtTheCorners) {
    BuildFigure();
    const Extended s = 0.212L;
    // All four corners have y = 0.212, so the square stands in that plane with a side of 2 * 0.212
    // = 0.424. The corners are listed in order around it, and the index minus 1 gives the point's
    // entry.
    const Point3 corners[4] = {{s, s, -s}, {s, s, s}, {-s, s, s}, {-s, s, -s}};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const Point3& c = corners[i - 1];
        // The comparison is exact, so the build has to use the long double constant; where long
        // double is wider than double, a value that went through double would differ.
        EXPECT_EQ(ViewX[i], c.x);
        EXPECT_EQ(ViewY[i], c.y);
        EXPECT_EQ(ViewZ[i], c.z);
        EXPECT_EQ(PosX[i], c.x);
        EXPECT_EQ(PosY[i], c.y);
        EXPECT_EQ(PosZ[i], c.z);
        EXPECT_EQ(NewPosX[i], c.x);
        EXPECT_EQ(NewPosY[i], c.y);
        EXPECT_EQ(NewPosZ[i], c.z);
        for (const PointArray<Extended>* v : {&VelX, &VelY, &VelZ, &NewVelX, &NewVelY, &NewVelZ}) {
            EXPECT_EQ((*v)[i], 0);
        }
        // SetUp leaves points 1, 2 and 4 with the flag at 0, so the build has to set it and cannot
        // just leave it alone.
        EXPECT_EQ(IsGravon[i], 1);
    }
}

TEST_F(SquareFigureTest, SetsTheParameterDefaults) {
    BuildFigure();
    // All ten parameters were -9 before the build. The A2 to D2 group and the A3 to D3 group
    // receive the same four numbers.
    EXPECT_EQ(A1, 1);
    EXPECT_EQ(B1, 2.718L);
    EXPECT_EQ(A2, 1);
    EXPECT_EQ(B2, 0.3L);
    EXPECT_EQ(C2, 0.671L);
    EXPECT_EQ(D2, 1.2L);
    EXPECT_EQ(A3, 1);
    EXPECT_EQ(B3, 0.3L);
    EXPECT_EQ(C3, 0.671L);
    EXPECT_EQ(D3, 1.2L);
}

TEST_F(SquareFigureTest, TheRestOfTheModelKeepsItsValuesButNotItsView) {
    const Snapshot before = Snapshot::Take();
    BuildFigure();
    // Points from 5 on are not part of the square. Their model values are sampled from several
    // arrays, while their view must be 0 so that nothing of an earlier picture remains.
    for (int i = 5; i <= kMaxTaons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PosX[i], before.posX[i]);
        EXPECT_EQ(PosZ[i], before.posZ[i]);
        EXPECT_EQ(VelY[i], before.velY[i]);
        EXPECT_EQ(NewPosY[i], before.newPosY[i]);
        EXPECT_EQ(NewVelZ[i], before.newVelZ[i]);
        EXPECT_EQ(IsGravon[i], before.isGravon[i]);
        EXPECT_EQ(ViewX[i], 0);
        EXPECT_EQ(ViewY[i], 0);
        EXPECT_EQ(ViewZ[i], 0);
    }
    // The count stays at 60 although the figure places only four points.
    EXPECT_EQ(TaonCount, 60);
    EXPECT_EQ(TimeStep, 0.0125L);
}

// ------------------------------------------------------------ idempotence ----

class BuildTwiceTest : public FiguresTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BuildTwiceTest, TwoCallsLeaveTheStateOfOne) {
    // The test parameter is the mode itself: true builds the spiral, false the square.
    SpiralMode = GetParam();
    BuildFigure();
    const Snapshot once = Snapshot::Take();
    BuildFigure();
    // The first build starts from the filler values of SetUp and the second from a finished
    // figure, so equal states show that the result does not depend on which of them it finds.
    EXPECT_TRUE(SameState(once, Snapshot::Take()));
}

// The last argument names the cases, so a failure is reported with Spiral or Square at its end
// instead of an index.
INSTANTIATE_TEST_SUITE_P(BothFigures, BuildTwiceTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Spiral" : "Square"; });

}  // namespace
}  // namespace quendrel
