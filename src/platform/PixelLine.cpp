// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PixelLine.h"

#include <algorithm>
#include <cstdint>

namespace quendrel::platform {

namespace {

// Products of two coordinate differences need more than 64 bits.
__extension__ typedef __int128 Wide;

// One coordinate of the line, 64 bits wide so that the difference of two int ends cannot overflow.
// The sign of delta gives the direction.
struct Axis {
    std::int64_t start;
    std::int64_t delta;
    std::int64_t limit;  // pixels 0 .. limit - 1 are inside the area
};

// Zero counts as forward, which does no harm: an axis with no delta also has an offset of 0.
std::int64_t Sign(std::int64_t value) {
    return value < 0 ? -1 : 1;
}

// The steps i in [0, steps) whose coordinate start + sign * i is inside the area.
std::pair<std::int64_t, std::int64_t> VisibleSteps(const Axis& major, std::int64_t steps) {
    // Forward from -3 with limit 10, steps 3 to 12 are inside, so the range is [3, 13).
    std::int64_t first = -major.start;
    std::int64_t last = major.limit - major.start;
    // Backward the far edge is met first: from 12 with limit 10, steps 3 to 12 give the
    // coordinates 9 down to 0.
    if (major.delta < 0) {
        first = major.start - major.limit + 1;
        last = major.start + 1;
    }
    // A line wholly outside yields first >= last, and the caller's loop does not run.
    return {std::max<std::int64_t>(first, 0), std::min(last, steps)};
}

}  // namespace

void ForEachLinePixel(int x0, int y0, int x1, int y1, int width, int height,
                      const std::function<void(int x, int y)>& plot) {
    const Axis x{x0, std::int64_t{x1} - x0, width};
    const Axis y{y0, std::int64_t{y1} - y0, height};
    const bool xMajor = std::abs(x.delta) >= std::abs(y.delta);
    const Axis& major = xMajor ? x : y;
    const Axis& minor = xMajor ? y : x;
    // Equal ends give 0 steps, so nothing is plotted and the division by steps is never reached.
    const std::int64_t steps = std::abs(major.delta);
    const std::int64_t minorSpan = std::abs(minor.delta);
    const auto [first, last] = VisibleSteps(major, steps);
    for (std::int64_t i = first; i < last; ++i) {
        // Adding steps, half the divisor, rounds to the nearest pixel: from (0, 0) to (4, 2) the
        // offsets are 0, 1, 1, 2.
        const auto offset =
            static_cast<std::int64_t>((Wide{2} * i * minorSpan + steps) / (Wide{2} * steps));
        const std::int64_t along = major.start + Sign(major.delta) * i;
        const std::int64_t across = minor.start + Sign(minor.delta) * offset;
        // Only the major axis was clipped beforehand, so the minor one is tested at each step.
        if (across < 0 || across >= minor.limit)
            continue;
        if (xMajor) {
            plot(static_cast<int>(along), static_cast<int>(across));
        } else {
            plot(static_cast<int>(across), static_cast<int>(along));
        }
    }
}

}  // namespace quendrel::platform
