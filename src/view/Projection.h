#pragma once

// Orientation and orthographic projection of the pictures.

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

// Turns points 1..count of ViewX/ViewY/ViewZ in place by Rot and projects
// them into ScreenX/ScreenY.
void TurnAndProject(int count);

// CenterX and CenterY from the main window's outer width and the top edge of
// the bottom panel.
void ComputeCenter(int outerWidth, int panTop);

// Rounds to the nearest integer, halves to even.
Extended RoundHalfEven(Extended x);

}  // namespace quendrel
