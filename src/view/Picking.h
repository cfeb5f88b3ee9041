// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which point of the taon picture is under a pixel: picking uses the
// projected positions the picture drew (ScreenX, ScreenY), not the model.

namespace quendrel {

// The gravon whose 2x2 dot covers pixel (x, y) in the last taon picture; of
// several, the one drawn last (the highest slot). 0 when none, or while the
// spiral is shown.
int PointAtPixel(int x, int y);

}  // namespace quendrel
