// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of one structure that the law cannot tell apart are one structure;
// copies it can tell apart, and different shapes, stay apart.

#include "landscape/StructureIdentity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace quendrel::landscape {
namespace {

// An irregular cluster of seven points (no symmetry of its own), its slots
// 1..7 as listed.
StructureShape Cluster() {
    return {-3.25,
            {{0.0, 0.0, 0.0},
             {1.0, 0.1, -0.2},
             {-0.3, 1.2, 0.4},
             {0.5, -0.7, 1.1},
             {-1.1, -0.4, -0.6},
             {0.8, 0.9, 0.7},
             {-0.2, 0.3, -1.3}}};
}

const std::vector<int> kSlots{1, 2, 3, 4, 5, 6, 7};

StructureShape Transformed(const StructureShape& shape,
                           const std::function<Point3(const Point3&)>& motion) {
    StructureShape moved = shape;
    for (Point3& p : moved.points) {
        p = motion(p);
    }
    return moved;
}

Point3 Turned(const Point3& p) {  // 0.7 rad about z, then 0.4 rad about x
    const double c = std::cos(0.7), s = std::sin(0.7), c2 = std::cos(0.4), s2 = std::sin(0.4);
    const Point3 q{c * p[0] - s * p[1], s * p[0] + c * p[1], p[2]};
    return {q[0], c2 * q[1] - s2 * q[2], s2 * q[1] + c2 * q[2]};
}

Point3 Shifted(const Point3& p) {
    return {p[0] + 3.5, p[1] - 2.0, p[2] + 0.25};
}
Point3 Mirrored(const Point3& p) {
    return {-p[0], p[1], p[2]};
}

// Slots 2 and 4 exchanged, and 3 and 5: the same parities.
StructureShape SameParityRelabelled(StructureShape shape) {
    std::swap(shape.points[1], shape.points[3]);
    std::swap(shape.points[2], shape.points[4]);
    return shape;
}

// Slots 1 and 2 exchanged: different parities.
StructureShape OtherParityRelabelled(StructureShape shape) {
    std::swap(shape.points[0], shape.points[1]);
    return shape;
}

struct IdentityCase {
    std::string name;
    bool taoscope;
    std::function<StructureShape(const StructureShape&)> copy;
    bool same;
};

class IdentityTable : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(IdentityTable, CopiesMapOntoTheStructureWhereTheLawAllows) {
    const IdentityCase& c = GetParam();
    const LawSymmetry symmetry = SymmetryOf(c.taoscope, kSlots, {});
    const StructureShape original = Cluster();
    EXPECT_EQ(SameStructure(original, c.copy(original), symmetry), c.same);
    EXPECT_EQ(SameStructure(c.copy(original), original, symmetry), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, IdentityTable,
    ::testing::Values(
        IdentityCase{"Itself", true, [](const StructureShape& s) { return s; }, true},
        IdentityCase{"Turned", true, [](const StructureShape& s) { return Transformed(s, Turned); },
                     true},
        IdentityCase{"Moved", true, [](const StructureShape& s) { return Transformed(s, Shifted); },
                     true},
        IdentityCase{"Mirrored", true,
                     [](const StructureShape& s) { return Transformed(s, Mirrored); }, true},
        IdentityCase{"TurnedMirroredMovedRelabelled", true,
                     [](const StructureShape& s) {
                         return Transformed(
                             Transformed(Transformed(SameParityRelabelled(s), Mirrored), Turned),
                             Shifted);
                     },
                     true},
        IdentityCase{"OtherParityRelabelledTaoscope", true, OtherParityRelabelled, false},
        IdentityCase{"OtherParityRelabelledGravoscope", false, OtherParityRelabelled, true},
        IdentityCase{"WithinThePositionTolerance", true,
                     [](const StructureShape& s) {
                         return Transformed(s, [](const Point3& p) {
                             return Point3{p[0] + 2e-5, p[1] - 1e-5, p[2]};
                         });
                     },
                     true},
        IdentityCase{"OnePointMovedBeyondIt", false,
                     [](const StructureShape& s) {
                         StructureShape moved = s;
                         moved.points[3][2] += 1e-3;
                         return moved;
                     },
                     false},
        IdentityCase{"SameShapeOtherPotential", false,
                     [](const StructureShape& s) {
                         StructureShape other = s;
                         other.potential += 1e-6;
                         return other;
                     },
                     false}),
    [](const auto& info) { return info.param.name; });

// Taoscope with the two parities equal in number: exchanging them as wholes
// changes nothing the law sees unless a point is held.
TEST(ParityExchange, IsOneStructureOnlyWithoutAHeldPoint) {
    const std::vector<int> slots{1, 2, 3, 4};
    const StructureShape square{-1.0, {{1, 0, 0}, {0, 1.2, 0}, {-1, 0, 0.1}, {0, -1.2, 0}}};
    // The same places, the odd slots where the even ones were and back.
    const StructureShape parityExchange{-1.0, {{0, 1.2, 0}, {1, 0, 0}, {0, -1.2, 0}, {-1, 0, 0.1}}};
    EXPECT_TRUE(SameStructure(square, parityExchange, SymmetryOf(true, slots, {})));
    EXPECT_FALSE(SameStructure(square, parityExchange, SymmetryOf(true, slots, {{0, 0, 5}})));
    EXPECT_TRUE(SameStructure(square, parityExchange, SymmetryOf(false, slots, {{0, 0, 5}})));
}

// A held point fixes the motions that count: about it, a turned copy is the
// same structure; moved away from it, it is not.
TEST(HeldPoint, AllowsOnlyTheMotionsThatFixIt) {
    const LawSymmetry symmetry = SymmetryOf(false, kSlots, {{0.1, 0.2, 0.3}});
    const StructureShape original = Cluster();
    const auto aboutHeld = [](const Point3& p) {
        const Point3 turned = Turned({p[0] - 0.1, p[1] - 0.2, p[2] - 0.3});
        return Point3{turned[0] + 0.1, turned[1] + 0.2, turned[2] + 0.3};
    };
    EXPECT_TRUE(SameStructure(original, Transformed(original, aboutHeld), symmetry));
    EXPECT_FALSE(SameStructure(original, Transformed(original, Shifted), symmetry));
    EXPECT_FALSE(SameStructure(original, Transformed(original, Turned), symmetry));
}

TEST(DegenerateShapes, LinesAndSinglePointsAlign) {
    const StructureShape pair{-0.5, {{0, 0, 0}, {0.3, 0, 0}}};
    const StructureShape turnedPair{-0.5, {{1, 1, 1}, {1, 1.3, 1}}};
    const StructureShape widerPair{-0.5, {{0, 0, 0}, {0.6, 0, 0}}};
    const LawSymmetry symmetry = SymmetryOf(false, {1, 2}, {});
    EXPECT_TRUE(SameStructure(pair, turnedPair, symmetry));
    EXPECT_FALSE(SameStructure(pair, widerPair, symmetry));
    const LawSymmetry single = SymmetryOf(false, {1}, {});
    EXPECT_TRUE(SameStructure({0.0, {{0, 0, 0}}}, {0.0, {{5, 6, 7}}}, single));
}

}  // namespace
}  // namespace quendrel::landscape
