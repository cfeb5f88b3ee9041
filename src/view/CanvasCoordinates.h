// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Offsets from a screen position may leave the 32-bit range of the canvas
// (a point projected near its edge); such pixels and texts lie far outside
// the picture and are left out instead of overflowing.

#include <cstdint>
#include <limits>
#include <string>

#include "view/Canvas.h"

namespace quendrel {

inline bool FitsCanvas(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

inline void PutPixel(Canvas& canvas, std::int64_t x, std::int64_t y, Color color) {
    if (FitsCanvas(x) && FitsCanvas(y))
        canvas.SetPixel(static_cast<int>(x), static_cast<int>(y), color);
}

inline void PutText(Canvas& canvas, std::int64_t x, std::int64_t y, const std::string& text) {
    if (FitsCanvas(x) && FitsCanvas(y))
        canvas.TextOut(static_cast<int>(x), static_cast<int>(y), text);
}

}  // namespace quendrel
