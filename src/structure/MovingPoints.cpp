// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/MovingPoints.h"

#include <algorithm>
#include <cmath>

#include "dynamics/FastForces.h"
#include "dynamics/Integration.h"
#include "model/Global.h"

namespace quendrel {

MovingPoints CurrentMovingPoints() {
    MovingPoints points;
    // Capped so that no slot beyond the arrays is visited, even if the range end lies higher.
    points.lastMoving = std::min(MovingRangeEnd(controls::Construction), kMaxTaons);
    // Slots count from 1, and going upwards keeps slotList ascending; the coordinate vectors
    // follow that order.
    for (int i = 1; i <= std::min(TaonCount, kMaxTaons); ++i) {
        if (!IsGravon[i])
            continue;
        if (i <= points.lastMoving)
            points.slotList.push_back(i);
        else
            points.anyHeld = true;
    }
    return points;
}

std::vector<Extended> MovingPositions(const MovingPoints& points) {
    std::vector<Extended> positions;
    positions.reserve(points.CoordinateCount());
    for (int i : points.slotList) {
        positions.push_back(PosX[i]);
        positions.push_back(PosY[i]);
        positions.push_back(PosZ[i]);
    }
    return positions;
}

Extended LargestPointNorm(const std::vector<Extended>& values) {
    Extended largest = 0;
    // Written as k + 2 < size so that an empty vector gives 0 without unsigned wrap-around, and an
    // incomplete last group is ignored. For (3, 4, 0, 1, 0, 0) the result is 5.
    for (std::size_t k = 0; k + 2 < values.size(); k += 3) {
        const Extended norm = std::sqrt(values[k] * values[k] + values[k + 1] * values[k + 1] +
                                        values[k + 2] * values[k + 2]);
        // A NaN is never taken for a small force.
        if (!(norm <= largest))
            largest = norm;
    }
    return largest;
}

Extended ModelExtent() {
    Extended extent = 0;
    for (int a = 1; a <= std::min(TaonCount, kMaxTaons); ++a) {
        // Starting b at a + 1 takes each pair once; IsGravon[a] in the condition skips the whole
        // inner loop for an absent a.
        for (int b = a + 1; IsGravon[a] && b <= std::min(TaonCount, kMaxTaons); ++b) {
            if (IsGravon[b])
                extent = std::max(extent, PairDistance(a, b));
        }
    }
    return extent;
}

}  // namespace quendrel
