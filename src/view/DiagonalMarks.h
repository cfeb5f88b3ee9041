// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The construction marks of the taon picture: five yellow pixels along the
// diagonals of a few fixed points of the lattice.

#include "view/Canvas.h"

namespace quendrel {

// Whether point i has diagonal marks.
bool IsMarkPoint(int i);

// Draws the marks of mark point i from the stored screen positions of i and
// its partners, as they stand.
void DrawDiagonalMarks(Canvas& canvas, int i);

}  // namespace quendrel
