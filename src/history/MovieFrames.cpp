// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/MovieFrames.h"

#include <algorithm>

namespace quendrel {

// Chooses the history positions a movie shows, rounds its frame size up to even numbers and draws
// a frame from a replayed state.
std::vector<std::int64_t> MovieFramePositions(std::int64_t first, std::int64_t last,
                                              std::int64_t every) {
    every = std::max<std::int64_t>(every, 1);
    std::vector<std::int64_t> positions;
    for (std::int64_t p = first; p <= last; p += every)
        positions.push_back(p);
    return positions;
}

FrameSize MovieFrameSize(int pictureWidth, int pictureHeight) {
    // n & 1 is 1 for an odd n: 641 becomes 642, 640 stays, 0 is raised to 2.
    const auto even = [](int n) { return std::max(2, n + (n & 1)); };
    return {even(pictureWidth), even(pictureHeight)};
}

void DrawHistoryFrame(Replayer& replayer, std::int64_t position, PictureArea& area) {
    const ModelState state = replayer.StateAt(position);
    // Must come before Restore, which overwrites the variables this guard puts back.
    ProgramStateGuard guard;
    state.Restore();
    DrawTaons(area);
}

}  // namespace quendrel
