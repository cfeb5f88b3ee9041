// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/Global.h"

namespace quendrel {

namespace {

// Rx(a)·Ry(b)·Rz(c): phi acts first, then psi, then theta, about fixed axes.
// Every product is formed left to right as the entries read.
RotationMatrix RotationOf(Extended a, Extended b, Extended c) {
    const Extended sa = std::sin(a), ca = std::cos(a);
    const Extended sb = std::sin(b), cb = std::cos(b);
    const Extended sc = std::sin(c), cc = std::cos(c);
    RotationMatrix m;
    m.Rot11 = cb * cc;
    m.Rot12 = -cb * sc;
    m.Rot13 = sb;
    m.Rot21 = sa * sb * cc + ca * sc;
    m.Rot22 = -sa * sb * sc + ca * cc;
    m.Rot23 = -sa * cb;
    m.Rot31 = -ca * sb * cc + sa * sc;
    m.Rot32 = ca * sb * sc + sa * cc;
    m.Rot33 = ca * cb;
    return m;
}

// The pixel coordinate of centre + offset·Scale/2 + shift, or nothing when it
// does not fit a 32-bit integer.
std::optional<Integer> PixelOf(Integer center, Extended offset, Extended shift) {
    // Scale counts half pixels per model unit: centre 400, offset 1.5, Scale 120 and shift 0 give
    // 400 + 90 = 490.
    const Extended rounded =
        RoundHalfEven(static_cast<Extended>(center) + offset * Scale / 2 + shift);
    // Checked before the cast, since converting a floating value outside the integer's range is
    // undefined. NaN would slip through both comparisons, so isfinite has to catch it.
    if (!std::isfinite(rounded) || rounded < static_cast<Extended>(INT32_MIN) ||
        rounded > static_cast<Extended>(INT32_MAX)) {
        return std::nullopt;
    }
    return static_cast<Integer>(rounded);
}

}  // namespace

void RotationFromAngles() {
    Rot = RotationOf(Theta, Psi, Phi);
}

void RotationFromIncrements() {
    // With all three increments at 0 this is the identity, so the points turned in place by
    // TurnAndProject stay where they are.
    Rot = RotationOf(DeltaTheta, DeltaPsi, DeltaPhi);
}

TurnedPoint Turn(Extended x, Extended y, Extended z) {
    return {Rot.Rot11 * x + Rot.Rot12 * y + Rot.Rot13 * z,
            Rot.Rot21 * x + Rot.Rot22 * y + Rot.Rot23 * z,
            Rot.Rot31 * x + Rot.Rot32 * y + Rot.Rot33 * z};
}

std::optional<ScreenPoint> Project(Extended turnedX, Extended turnedZ) {
    // The turned y is the depth along the line of sight and has no effect on the pixel, so Project
    // does not take it.
    const std::optional<Integer> x = PixelOf(CenterX, turnedX, ShiftX);
    const std::optional<Integer> y = PixelOf(CenterY, turnedZ, ShiftY);
    if (!x || !y)
        return std::nullopt;
    return ScreenPoint{*x, *y};
}

bool ProjectInto(int i, Extended turnedX, Extended turnedZ) {
    const std::optional<ScreenPoint> screen = Project(turnedX, turnedZ);
    // Both coordinates are stored or neither, so a failed projection never leaves a new x beside
    // an old y.
    if (!screen)
        return false;
    ScreenX[i] = screen->x;
    ScreenY[i] = screen->y;
    return true;
}

void TurnAndProject(int count, ProjectedPoints& projected) {
    // Callers may pass an array they have not initialised, and the entries beyond the last point
    // must read false too.
    projected.fill(false);
    const int last = std::min(count, kMaxTaons);
    for (int i = 1; i <= last; ++i) {
        const TurnedPoint turned = Turn(ViewX[i], ViewY[i], ViewZ[i]);
        // The turned coordinates replace the old ones, so turns add up: three calls with only
        // DeltaPhi = 0.01 turn the points by 0.03 in all.
        ViewX[i] = turned.x;
        ViewY[i] = turned.y;
        ViewZ[i] = turned.z;
        projected[i] = ProjectInto(i, ViewX[i], ViewZ[i]);
    }
}

void TurnAndProject(int count) {
    ProjectedPoints ignored;
    TurnAndProject(count, ignored);
}

void ComputeCenter(int outerWidth, int panTop) {
    // An odd size ends in a half that goes to the even pixel: width 801 gives 400.5 and so 400,
    // width 803 gives 401.5 and so 402.
    CenterX = static_cast<Integer>(RoundHalfEven(static_cast<Extended>(outerWidth) / 2));
    CenterY = static_cast<Integer>(RoundHalfEven(static_cast<Extended>(panTop) / 2));
}

Extended RoundHalfEven(Extended x) {
    // nearbyint follows the current floating-point rounding mode; halves go to even only under the
    // default one, where 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(x);
}

}  // namespace quendrel
