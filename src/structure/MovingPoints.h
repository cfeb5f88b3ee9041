// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The points Relax and the stability analysis move: the present points of the
// moving range (slots 1..TaonCount - 4, or - 8 with "Construction"), their
// coordinates laid out point after point as x, y, z. Held and absent slots
// stay where they are.

#include <vector>

#include "model/Extended.h"

namespace quendrel {

struct MovingPoints {
    int lastMoving = 0;         // the last slot of the moving range
    std::vector<int> slotList;  // the present slots of the moving range, ascending
    bool anyHeld = false;       // a present point outside the moving range

    std::size_t CoordinateCount() const { return 3 * slotList.size(); }
};

// The moving points of the published state, the moving range as "Construction"
// says now.
MovingPoints CurrentMovingPoints();

// The published positions of the moving points, x, y, z point after point.
std::vector<Extended> MovingPositions(const MovingPoints& points);

// The largest norm of a point's vector among the three-component groups of
// values (ASE's fmax of a force vector laid out as above).
Extended LargestPointNorm(const std::vector<Extended>& values);

// The largest distance between two present points (0 for fewer than two).
Extended ModelExtent();

}  // namespace quendrel
