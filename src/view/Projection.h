// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Orientation and orthographic projection of the pictures.

#include <array>
#include <optional>

#include "model/Extended.h"

namespace quendrel {

// Rot from the absolute angles Theta, Psi, Phi.
void RotationFromAngles();
// Rot from the increments DeltaTheta, DeltaPsi, DeltaPhi.
void RotationFromIncrements();

struct TurnedPoint {
    Extended x, y, z;
};
// Turns a point by Rot.
TurnedPoint Turn(Extended x, Extended y, Extended z);

// The pixel position of a turned point, rounded to nearest with halves to
// even; empty when it does not fit a 32-bit integer (or is not finite).
struct ScreenPoint {
    Integer x, y;
};
std::optional<ScreenPoint> Project(Extended turnedX, Extended turnedZ);

// Projects a turned point into ScreenX[i]/ScreenY[i]. A point that does not
// fit keeps its previous screen position and the result is false.
bool ProjectInto(int i, Extended turnedX, Extended turnedZ);

// Which points 1..60 the last projection placed on the screen (index 0 unused).
using ProjectedPoints = std::array<bool, kMaxTaons + 1>;

// Turns points 1..count of ViewX/ViewY/ViewZ in place by Rot and projects
// them into ScreenX/ScreenY. A count above 60 stops at point 60.
void TurnAndProject(int count);
// The same, telling which of the points got a screen position.
void TurnAndProject(int count, ProjectedPoints& projected);

// CenterX and CenterY from the main window's outer width and the top edge of
// the bottom panel.
void ComputeCenter(int outerWidth, int panTop);

// Rounds to the nearest integer, halves to even.
Extended RoundHalfEven(Extended x);

}  // namespace quendrel
