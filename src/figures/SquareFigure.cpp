// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/SquareFigure.h"

#include <array>

#include "model/Global.h"

namespace quendrel {

namespace {

// Half the side of the square.
constexpr Extended kCorner = 0.212L;

void SetParameterDefaults() {
    A1 = 1;
    B1 = 2.718L;
    A2 = 1;
    B2 = 0.3L;
    C2 = 0.671L;
    D2 = 1.2L;
    A3 = 1;
    B3 = 0.3L;
    C3 = 0.671L;
    D3 = 1.2L;
}

// A resting gravon at the view position of point i.
void MakeGravonFromView(int i) {
    IsGravon[i] = 1;
    VelX[i] = 0;
    VelY[i] = 0;
    VelZ[i] = 0;
    NewVelX[i] = VelX[i];
    NewVelY[i] = VelY[i];
    NewVelZ[i] = VelZ[i];
    PosX[i] = ViewX[i];
    NewPosX[i] = PosX[i];
    PosY[i] = ViewY[i];
    NewPosY[i] = PosY[i];
    PosZ[i] = ViewZ[i];
    NewPosZ[i] = PosZ[i];
}

}  // namespace

void BuildSquareFigure() {
    const Extended s = kCorner;
    // The corners in order around the square, in the plane Y = s.
    const std::array<std::array<Extended, 3>, 4> corners{{
        {s, s, -s},
        {s, s, s},
        {-s, s, s},
        {-s, s, -s},
    }};
    for (int i = 1; i <= 4; ++i) {
        ViewX[i] = corners[i - 1][0];
        ViewY[i] = corners[i - 1][1];
        ViewZ[i] = corners[i - 1][2];
    }
    SetParameterDefaults();
    for (int i = 1; i <= 4; ++i)
        MakeGravonFromView(i);
}

}  // namespace quendrel
