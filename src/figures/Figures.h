// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The built-in figures: the tetrahedral spiral into the view arrays, or the
// square figure into the model.

#include "model/Extended.h"

namespace quendrel {

struct Point3 {
    Extended x, y, z;
};

// The point dividing P..Q in the ratio a : 1 counted from P: (Q*a + P) / (1 + a).
Point3 DividePoint(const Point3& p, const Point3& q, double a);

// Builds the spiral while SpiralMode is set, the square figure otherwise.
void BuildFigure();

}  // namespace quendrel
