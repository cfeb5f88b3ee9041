// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/TetrahedralSpiral.h"

#include <array>
#include <cmath>

#include "figures/Figures.h"
#include "model/Global.h"

namespace quendrel {

namespace {

// The extended value nearest to pi/3.
constexpr Extended kPiThird = 1.047197551196597746154214461093167628L;

Point3 ViewPoint(int i) {
    return {ViewX[i], ViewY[i], ViewZ[i]};
}

void SetViewPoint(int i, const Point3& p) {
    ViewX[i] = p.x;
    ViewY[i] = p.y;
    ViewZ[i] = p.z;
}

// New point n closes a tetrahedron on the face a, b, c opposite corner d: the
// reflection of d through the centroid of the face.
struct SpiralStep {
    int n, a, b, c, d;
};

constexpr std::array<SpiralStep, 14> kSteps{{
    {6, 1, 2, 5, 3},
    {7, 1, 2, 6, 5},
    {8, 2, 6, 7, 1},
    {9, 2, 6, 8, 7},
    {10, 2, 8, 9, 6},
    {11, 2, 8, 10, 9},
    {12, 2, 10, 11, 8},
    {13, 2, 10, 12, 11},
    {14, 10, 12, 13, 2},
    {15, 10, 12, 14, 13},
    {16, 10, 14, 15, 12},
    {17, 10, 14, 16, 15},
    {18, 10, 16, 17, 14},
    {19, 10, 16, 18, 17},
}};

void AddPoint(const SpiralStep& step, double q) {
    const Point3 middle = DividePoint(ViewPoint(step.a), ViewPoint(step.b), 1);
    const Point3 centroid = DividePoint(middle, ViewPoint(step.c), q);
    const Point3 d = ViewPoint(step.d);
    SetViewPoint(step.n, {centroid.x * 2 - d.x, centroid.y * 2 - d.y, centroid.z * 2 - d.z});
}

}  // namespace

void BuildTetrahedralSpiral() {
    const Extended r = 0.5L / std::sin(kPiThird);       // circumradius of the unit triangle
    const Extended h = std::sqrt(1 - 0.5L * 0.5L);      // height of the unit triangle
    const Extended w = std::sqrt(h * h - 0.5L * 0.5L);  // apex distance from the base plane
    const Extended q = (h - r) / r;                     // edge midpoint to centroid ratio

    // A unit triangle in the plane Y = 0 with one apex in front and one behind.
    SetViewPoint(1, {0, 0, 0});
    SetViewPoint(2, {1, 0, 0});
    SetViewPoint(3, {0.5L, 0, h});
    SetViewPoint(4, {0.5L, w, h - r});
    SetViewPoint(5, {0.5L, -w, h - r});

    for (const SpiralStep& step : kSteps)
        AddPoint(step, static_cast<double>(q));
}

}  // namespace quendrel
