// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse dragging on the picture area: the left (or middle) button turns about
// phi and theta, the right button turns about psi and zooms.

#include "app/MainForm.h"
#include "model/PictureState.h"
#include "session/EngineView.h"

namespace quendrel {

namespace {

void ClearIncrements() {
    DeltaTheta = 0;
    DeltaPsi = 0;
    DeltaPhi = 0;
}

// A zero pixel difference changes nothing.
void TakeRightDrag(const TMainForm& form, int dx, int dy) {
    if (dx != 0)
        DeltaPsi = DeltaPsi - static_cast<Extended>(dx) * form.AngleStep;
    if (dy != 0)
        Scale = Scale - static_cast<Extended>(dy) * form.ZoomStep;
}

void TakeLeftDrag(const TMainForm& form, int dx, int dy) {
    if (dx != 0)
        DeltaPhi = DeltaPhi - static_cast<Extended>(dx) * form.AngleStep;
    if (dy != 0)
        DeltaTheta = DeltaTheta + static_cast<Extended>(dy) * form.AngleStep;
}

// The taon picture turns once by the drag: the angles take the increments.
void TurnTaonsByIncrements(bool rightButton) {
    if (rightButton) {
        Psi = Psi + DeltaPsi;
    } else {
        Phi = Phi + DeltaPhi;
        Theta = Theta + DeltaTheta;
    }
}

}  // namespace

void TMainForm::FormMouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::RightButton) {
        RightDownX = x;
        RightDownY = y;
    } else {
        LeftDownX = x;
        LeftDownY = y;
    }
}

void TMainForm::FormMouseUp(Qt::MouseButton button, int x, int y) {
    const bool rightButton = button == Qt::RightButton;
    if (rightButton)
        TakeRightDrag(*this, x - RightDownX, y - RightDownY);
    else
        TakeLeftDrag(*this, x - LeftDownX, y - LeftDownY);
    if (engine::SpiralMode) {
        DrawSpiral();
    } else {
        TurnTaonsByIncrements(rightButton);
        DrawTaons();
        ClearIncrements();
    }
    // With ShowSpin checked the spiral keeps turning by the drag at every drawing.
    if (!Spinning)
        ClearIncrements();
}

}  // namespace quendrel
