// SPDX-License-Identifier: GPL-3.0-or-later
// Which pixels a one-pixel line covers, and that clipping never changes them.

#include <climits>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "platform/PixelLine.h"

namespace quendrel::platform {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Keeps the pixels in the order they are visited and keeps repeated ones, so comparing two results
// also checks direction and that no pixel comes twice.
Pixels LinePixels(int x0, int y0, int x1, int y1, int width, int height) {
    Pixels pixels;
    ForEachLinePixel(x0, y0, x1, y1, width, height,
                     [&](int x, int y) { pixels.emplace_back(x, y); });
    return pixels;
}

TEST(PixelLine, FollowsTheNearestPixelsToTheExactLine) {
    // y = x / 3 rounds to 0, 0, 1, 1, 1, 2; the end (6, 2) is left out.
    EXPECT_EQ(LinePixels(0, 0, 6, 2, 10, 10),
              (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}));
}

// Here y has the longer way, 6 against 2, so each step moves y by one and x by a third: 5, 4.67,
// 4.33, 4, 3.67, 3.33 round to 5, 5, 4, 4, 4, 3. The end (3, 3) is left out.
TEST(PixelLine, SteepLineStepsAlongY) {
    EXPECT_EQ(LinePixels(5, 9, 3, 3, 10, 10),
              (Pixels{{5, 9}, {5, 8}, {4, 7}, {4, 6}, {4, 5}, {3, 4}}));
}

struct LineCase {
    int x0, y0, x1, y1;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.x0 << ',' << c.y0 << " to " << c.x1 << ',' << c.y1;
}

class ClippedLine : public ::testing::TestWithParam<LineCase> {};

// Clipping to a 20 x 12 area keeps exactly the visible pixels of the same line
// drawn in an area big enough to hold all of it.
TEST_P(ClippedLine, KeepsExactlyTheVisiblePixelsOfTheWholeLine) {
    const LineCase& c = GetParam();
    // Large enough to move the farthest coordinate, -4000, to 1000 and the largest, 4000, to 9000,
    // inside the area of 15000. A shift by whole pixels does not change the shape of the line.
    constexpr int kShift = 5000;
    Pixels expected;
    for (const auto& [x, y] : LinePixels(c.x0 + kShift, c.y0 + kShift, c.x1 + kShift, c.y1 + kShift,
                                         3 * kShift, 3 * kShift)) {
        const int ox = x - kShift, oy = y - kShift;
        if (ox >= 0 && ox < 20 && oy >= 0 && oy < 12)
            expected.emplace_back(ox, oy);
    }
    EXPECT_EQ(LinePixels(c.x0, c.y0, c.x1, c.y1, 20, 12), expected);
}

// The second line is the first one reversed. The others include a steep one, one wholly inside the
// area, and one that falls 11 rows over 8000 columns, where a small rounding error at the clipped
// start would show.
INSTANTIATE_TEST_SUITE_P(Lines, ClippedLine,
                         ::testing::Values(LineCase{-1000, -300, 1000, 300},
                                           LineCase{1000, 300, -1000, -300},
                                           LineCase{-37, 40, 55, -41}, LineCase{7, -900, 9, 900},
                                           LineCase{25, 5, -3, 5}, LineCase{3, 3, 17, 9},
                                           LineCase{-4000, 11, 4000, 0}));

// The line is 28 wide and 7 high and enters the area at its left edge, so x has to grow by exactly
// one from the first visible pixel on.
TEST(PixelLine, EveryStepIsOnePixelAlongTheLongerAxis) {
    const Pixels pixels = LinePixels(-3, 2, 25, 9, 20, 12);
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        EXPECT_EQ(pixels[i].first - pixels[i - 1].first, 1);
        EXPECT_LE(std::abs(pixels[i].second - pixels[i - 1].second), 1);
    }
}

// The distance between the ends, 4294967295, does not fit in an int. The line is the diagonal x =
// y, and the height of 12 is the smaller side, so (0, 0) to (11, 11) are visible.
TEST(PixelLine, ExtremeEndsDoNotOverflow) {
    const Pixels pixels = LinePixels(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 20, 12);
    ASSERT_EQ(pixels.size(), 12u);
    for (const auto& [x, y] : pixels)
        EXPECT_EQ(x, y);
}

}  // namespace
}  // namespace quendrel::platform
