// SPDX-License-Identifier: GPL-3.0-or-later
// The test canvas itself: other tests rely on what it keeps and records.

#include "support/InMemoryCanvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace quendrel::testing {
namespace {

// Draws on small canvases and reads back two separate results: the pixels left in the picture,
// gathered by PixelsOf, and the lists of recorded calls with their arguments as given. PixelsOf
// scans row by row from the top and left to right, so expected lists must be in that order and not
// in drawing order. Pen, brush and font colours and the pen position carry over from one call to
// the next, so the order of calls within a test matters.
std::vector<std::pair<int, int>> PixelsOf(const InMemoryCanvas& canvas, Color color) {
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.Pixel(x, y) == color)
                pixels.emplace_back(x, y);
    return pixels;
}

TEST(InMemoryCanvasTest, PixelsOutsideThePictureAreClippedButRecorded) {
    InMemoryCanvas canvas(4, 3);
    canvas.SetPixel(3, 2, colors::Red);
    canvas.SetPixel(4, 0, colors::Red);
    canvas.SetPixel(-1, 1, colors::Red);
    // With the largest int as y, a pixel index worked out before the bounds check would overflow.
    canvas.SetPixel(0, std::numeric_limits<int>::max(), colors::Red);
    EXPECT_EQ(PixelsOf(canvas, colors::Red), (std::vector<std::pair<int, int>>{{3, 2}}));
    ASSERT_EQ(canvas.pixelCalls().size(), 4u);
    EXPECT_EQ(canvas.pixelCalls()[1].x, 4);
}

TEST(InMemoryCanvasTest, FillRectExcludesRightAndBottomAndClips) {
    InMemoryCanvas canvas(5, 5, colors::White);
    canvas.SetBrushColor(colors::Lime);
    // Of columns 3 to 99 and rows -2 to 1 the 5 by 5 picture keeps columns 3 and 4 of rows 0 and
    // 1.
    canvas.FillRect(3, -2, 100, 2);
    EXPECT_EQ(PixelsOf(canvas, colors::Lime),
              (std::vector<std::pair<int, int>>{{3, 0}, {4, 0}, {3, 1}, {4, 1}}));
    // Right 1 lies left of left 2, so nothing is painted, yet the call still counts as the second
    // fill.
    canvas.FillRect(2, 2, 1, 4);  // empty
    EXPECT_EQ(canvas.CountPixels(colors::Lime), 4);
    EXPECT_EQ(canvas.fillCalls().size(), 2u);
}

TEST(InMemoryCanvasTest, LinesLeaveOutTheirEndPixel) {
    InMemoryCanvas canvas(10, 10);
    canvas.SetPenColor(colors::White);
    canvas.MoveTo(1, 1);
    canvas.LineTo(4, 1);
    EXPECT_EQ(PixelsOf(canvas, colors::White),
              (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}));
    canvas.SetPenColor(colors::Red);
    // The corner (4, 1), left out by the first line, is the first pixel of this one, so joined
    // lines paint a corner once.
    canvas.LineTo(4, 4);  // goes on from the end of the last line
    EXPECT_EQ(PixelsOf(canvas, colors::Red),
              (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {4, 3}}));
    canvas.SetPenColor(colors::Aqua);
    canvas.LineTo(1, 7);
    EXPECT_EQ(PixelsOf(canvas, colors::Aqua),
              (std::vector<std::pair<int, int>>{{4, 4}, {3, 5}, {2, 6}}));
    ASSERT_EQ(canvas.lineCalls().size(), 3u);
    const LineCall& second = canvas.lineCalls()[1];
    EXPECT_EQ(second.fromX, 4);
    EXPECT_EQ(second.fromY, 1);
    EXPECT_EQ(second.toX, 4);
    EXPECT_EQ(second.toY, 4);
    EXPECT_EQ(second.color, colors::Red);
}

TEST(InMemoryCanvasTest, HugeLinesAreClippedQuickly) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    InMemoryCanvas canvas(8, 8);
    canvas.SetPenColor(colors::White);
    canvas.MoveTo(kMin, 2);
    canvas.LineTo(kMax, 2);
    // The distance from kMin to kMax is 2^32 - 1, which does not fit an int, and stepping through
    // it pixel by pixel would take billions of steps.
    canvas.MoveTo(kMin, kMin);
    canvas.LineTo(kMax, kMax);  // the diagonal through the picture
    // Row 2 and the diagonal have 8 pixels each and share (2, 2), which counts once.
    EXPECT_EQ(canvas.CountPixels(colors::White), 8 + 7);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(canvas.Pixel(i, 2), colors::White);
    EXPECT_EQ(canvas.Pixel(5, 5), colors::White);
}

TEST(InMemoryCanvasTest, TextIsRecordedWithFontAndBrushColours) {
    InMemoryCanvas canvas(10, 10);
    canvas.SetBrushColor(colors::Black);
    canvas.SetFontColor(colors::Aqua);
    canvas.SetPixel(0, 0, colors::Red);
    canvas.TextOut(3, -4, "17");
    ASSERT_EQ(canvas.textCalls().size(), 1u);
    const TextCall& text = canvas.textCalls()[0];
    EXPECT_EQ(text.x, 3);
    EXPECT_EQ(text.y, -4);
    EXPECT_EQ(text.text, "17");
    EXPECT_EQ(text.color, colors::Aqua);
    EXPECT_EQ(text.background, colors::Black);
    // The order numbers run across the separate call lists, so a text can be compared with a
    // pixel.
    EXPECT_GT(text.order, canvas.pixelCalls()[0].order);
}

TEST(InMemoryCanvasTest, WithoutRecordingOnlyPixelsAreKept) {
    InMemoryCanvas canvas(3, 3);
    canvas.SetRecording(false);
    canvas.SetPixel(1, 1, colors::Red);
    canvas.TextOut(0, 0, "x");
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, 2);
    EXPECT_EQ(canvas.Pixel(1, 1), colors::Red);
    EXPECT_TRUE(canvas.pixelCalls().empty());
    EXPECT_TRUE(canvas.textCalls().empty());
    EXPECT_TRUE(canvas.lineCalls().empty());
}

}  // namespace
}  // namespace quendrel::testing
