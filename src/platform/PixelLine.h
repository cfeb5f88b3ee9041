// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pixels of a one-pixel line as the window system draws it: from the start
// point towards the end point, the end point itself left out.

#include <functional>

namespace quendrel::platform {

// Calls plot(x, y) for each pixel of the line from (x0, y0) to (x1, y1), end
// excluded, that lies inside 0 <= x < width, 0 <= y < height. Each step moves
// one pixel along the longer axis; the other coordinate is the nearest pixel
// to the exact line, halves rounded forward. Only the visible part of the
// line is walked, so far-away ends cost nothing.
void ForEachLinePixel(int x0, int y0, int x1, int y1, int width, int height,
                      const std::function<void(int x, int y)>& plot);

}  // namespace quendrel::platform
