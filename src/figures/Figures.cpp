// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/Figures.h"

#include "figures/SquareFigure.h"
#include "figures/TetrahedralSpiral.h"
#include "model/Global.h"

namespace quendrel {

// Divides segments for the figure builders and rebuilds the figure that SpiralMode selects. A
// ratio of 1 gives the midpoint; -1 would divide by zero.
Point3 DividePoint(const Point3& p, const Point3& q, double a) {
    const Extended ratio = a;
    return {(q.x * ratio + p.x) / (1 + ratio), (q.y * ratio + p.y) / (1 + ratio),
            (q.z * ratio + p.z) / (1 + ratio)};
}

void BuildFigure() {
    // Cleared first because the builders fill only the low indices: 1 to 4 for the square, 1 to 19
    // for the spiral.
    for (int i = 1; i <= kMaxTaons; ++i) {
        ViewX[i] = 0;
        ViewY[i] = 0;
        ViewZ[i] = 0;
    }
    if (SpiralMode) {
        // Any other kind leaves the view all zeros.
        if (FigureKind == 1)
            BuildTetrahedralSpiral();
    } else {
        BuildSquareFigure();
    }
}

}  // namespace quendrel
