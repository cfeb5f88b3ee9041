// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state of the pictures: what they draw, how the view is turned, zoomed
// and moved, and the check boxes that change only the pictures. The window's
// view controls write it; the step writes the view copy of the positions.

#include "model/Extended.h"
#include "model/ModelRecord.h"

namespace quendrel {

// --- View state ----------------------------------------------------------------
// What the pictures draw: a copy of the positions for the taons, the spiral's
// points for the spiral. ViewY is the depth axis.
extern PointArray<Extended> ViewX, ViewY, ViewZ;
extern PointArray<Extended> RotatedX, RotatedY, RotatedZ;  // scratch of the taon picture
extern PointArray<Integer> ScreenX, ScreenY;     // pixel position after the last projection
extern Integer CenterX, CenterY;                 // pixel centre of the picture area
extern Extended Scale;                           // a model length of 1 covers Scale/2 pixels
extern Extended ShiftX, ShiftY;                  // picture offset in pixels
extern Extended Theta, Psi, Phi;                 // absolute Euler angles of the taon picture
extern Extended DeltaTheta, DeltaPsi, DeltaPhi;  // pending rotation increments

// The current rotation matrix, row by row.
struct RotationMatrix {
    Extended Rot11, Rot12, Rot13;
    Extended Rot21, Rot22, Rot23;
    Extended Rot31, Rot32, Rot33;
};
extern RotationMatrix Rot;

extern Integer FigureKind;  // 1: the tetrahedral spiral

namespace controls {
extern bool ShowList;  // check box "Show Listing"
extern bool Diagonal;  // check box "Diagonal"
}  // namespace controls

}  // namespace quendrel
