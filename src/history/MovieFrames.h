// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Frames of a movie made from a history: which positions it shows, the size
// of its frames, and each frame drawn by the taon picture's own code.

#include <cstdint>
#include <vector>

#include "history/Replay.h"
#include "view/Pictures.h"

namespace quendrel {

// first, first + every, ... up to last; empty when first > last. every < 1
// counts as 1.
std::vector<std::int64_t> MovieFramePositions(std::int64_t first, std::int64_t last,
                                              std::int64_t every);

// Video encoders want even sizes: the picture's size with an odd width or
// height made one pixel larger. A size below 2 becomes 2.
struct FrameSize {
    int width, height;
    friend bool operator==(const FrameSize&, const FrameSize&) = default;
};
FrameSize MovieFrameSize(int pictureWidth, int pictureHeight);

// Draws onto area the taon picture the window showed at position: the model
// and the scope of that step, the current view (angles, zoom, shift,
// numbers, marks). The program's own state is unchanged afterwards.
void DrawHistoryFrame(Replayer& replayer, std::int64_t position, PictureArea& area);

}  // namespace quendrel
