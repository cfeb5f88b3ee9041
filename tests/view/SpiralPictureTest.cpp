// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "view/PictureFixture.h"
#include "view/Projection.h"

namespace quendrel::testing {
namespace {

// Checks the wire frame that DrawSpiral makes from the first 19 points: it turns them by the
// increments, projects them into ScreenX and ScreenY, blanks the area and draws 51 lines, with
// numbers on request. Frame holds the expected lines, and ExpectFrameLines looks up their end
// points in the screen arrays, so it must run after a drawing has filled these. The fixture gives
// the points distinct pixels, so that a line to a wrong point cannot pass unseen.
struct Line {
    int from, to;
    Color color;
};

// The wire frame in drawing order: each point to the earlier points it rests on.
const std::vector<Line>& Frame() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Line> frame = [] {
        const Color w = colors::White, r = colors::Red;
        // Point 2 has one line, point 3 two and points 4 to 19 three each: 1 + 2 + 48 = 51. Only
        // 2-1, 10-2 and 16-10 are white.
        return std::vector<Line>{
            {2, 1, w},   {3, 2, r},   {3, 1, r},   {4, 1, r},   {4, 2, r},   {4, 3, r},
            {5, 1, r},   {5, 2, r},   {5, 3, r},   {6, 1, r},   {6, 2, r},   {6, 5, r},
            {7, 1, r},   {7, 2, r},   {7, 6, r},   {8, 2, r},   {8, 6, r},   {8, 7, r},
            {9, 2, r},   {9, 6, r},   {9, 8, r},   {10, 2, w},  {10, 8, r},  {10, 9, r},
            {11, 2, r},  {11, 8, r},  {11, 10, r}, {12, 2, r},  {12, 10, r}, {12, 11, r},
            {13, 2, r},  {13, 10, r}, {13, 12, r}, {14, 10, r}, {14, 12, r}, {14, 13, r},
            {15, 10, r}, {15, 12, r}, {15, 14, r}, {16, 10, w}, {16, 14, r}, {16, 15, r},
            {17, 10, r}, {17, 14, r}, {17, 16, r}, {18, 10, r}, {18, 16, r}, {18, 17, r},
            {19, 10, r}, {19, 16, r}, {19, 18, r}};
    }();
    return frame;
}

class SpiralPictureTest : public PictureTest {
  protected:
    void SetUp() override {
        // The base version must run first: it resets the state and sets TaonCount to kMaxTaons,
        // which would undo the values below.
        PictureTest::SetUp();
        SpiralMode = true;
        FigureKind = 1;
        TaonCount = 0;  // plays no part in the spiral
        // Point k at the pixel (20 + 31k mod 600, 10 + 17k mod 170): all distinct.
        for (int k = 1; k <= kMaxTaons; ++k)
            Place(k, 20 + (31 * k) % 600, 10 + (17 * k) % 170);
    }

    // The line calls expected from the current screen positions.
    void ExpectFrameLines() {
        const std::vector<LineCall>& calls = canvas.lineCalls();
        // The loop uses one index for both lists, so their sizes must agree first. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(calls.size(), Frame().size());
        for (std::size_t n = 0; n < calls.size(); ++n) {
            const Line& line = Frame()[n];
            SCOPED_TRACE("line " + std::to_string(line.from) + "-" + std::to_string(line.to));
            EXPECT_EQ(calls[n].fromX, ScreenX[line.from]);
            EXPECT_EQ(calls[n].fromY, ScreenY[line.from]);
            EXPECT_EQ(calls[n].toX, ScreenX[line.to]);
            EXPECT_EQ(calls[n].toY, ScreenY[line.to]);
            EXPECT_EQ(calls[n].color, line.color);
        }
    }
};

TEST_F(SpiralPictureTest, DrawsTheFiftyOneLinesInOrderWithTheirColours) {
    PictureArea area = Area();
    DrawSpiral(area);
    ExpectFrameLines();
    // ExpectFrameLines compares with whatever the screen arrays hold, so this checks them
    // independently. Point 19 belongs at 20 + 589 = 609 and 10 + 323 mod 170 = 163.
    EXPECT_EQ(ScreenX[19], 20 + (31 * 19) % 600);
    EXPECT_EQ(ScreenY[19], 10 + (17 * 19) % 170);
    EXPECT_TRUE(canvas.textCalls().empty());
    EXPECT_TRUE(canvas.pixelCalls().empty());  // no dots in this picture
    EXPECT_EQ(canvas.fillCalls().size(), 1u);
    EXPECT_EQ(canvas.CountPixels(kUntouched), 0);
    EXPECT_GT(canvas.CountPixels(colors::White), 0);
    EXPECT_GT(canvas.CountPixels(colors::Red), 0);
}

TEST_F(SpiralPictureTest, NumbersAreWrittenInLimeExactlyAtThePoints) {
    PictureArea area = Area(true);
    DrawSpiral(area);
    const std::vector<TextCall>& texts = canvas.textCalls();
    ASSERT_EQ(texts.size(), 19u);
    for (int k = 1; k <= 19; ++k) {
        // The texts count from 0, the points from 1.
        const TextCall& text = texts[k - 1];
        EXPECT_EQ(text.text, std::to_string(k));
        EXPECT_EQ(text.x, ScreenX[k]);
        EXPECT_EQ(text.y, ScreenY[k]);
        EXPECT_EQ(text.color, colors::Lime);
        EXPECT_EQ(text.background, colors::Black);
        // Later than the last line, so that no line runs over a number.
        EXPECT_GT(text.order, canvas.lineCalls().back().order);
    }
}

TEST_F(SpiralPictureTest, GravonFlagsAndTaonCountPlayNoPart) {
    // With no flag set and a count of 0, all 19 points must still be drawn, so neither may limit
    // the loops of the spiral.
    IsGravon.Fill(0);
    TaonCount = 0;
    PictureArea area = Area(true);
    DrawSpiral(area);
    ExpectFrameLines();
    EXPECT_EQ(canvas.textCalls().size(), 19u);
}

TEST_F(SpiralPictureTest, ZeroIncrementsRedrawTheSamePicture) {
    const auto x = ViewX, y = ViewY, z = ViewZ;
    PictureArea area = Area(true);
    DrawSpiral(area);
    // Held by value, so that ClearCalls cannot empty it before the comparison.
    const std::vector<LineCall> first = canvas.lineCalls();
    canvas.ClearCalls();
    DrawSpiral(area);
    ASSERT_EQ(canvas.lineCalls().size(), first.size());
    for (std::size_t n = 0; n < first.size(); ++n) {
        EXPECT_EQ(canvas.lineCalls()[n].fromX, first[n].fromX);
        EXPECT_EQ(canvas.lineCalls()[n].toY, first[n].toY);
    }
    for (int k = 1; k <= kMaxTaons; ++k) {
        // The increments are 0 after the reset, so the turn is the identity and returns the stored
        // values exactly.
        EXPECT_EQ(ViewX[k], x[k]);
        EXPECT_EQ(ViewY[k], y[k]);
        EXPECT_EQ(ViewZ[k], z[k]);
    }
}

TEST_F(SpiralPictureTest, EachDrawingTurnsThePointsInPlaceByTheIncrements) {
    // The model coordinates here are about 1 in size, so the fixture's scale of 2 would crowd them
    // into a few pixels.
    CenterX = 352;
    CenterY = 96;
    Scale = 120;
    for (int k = 1; k <= kMaxTaons; ++k) {
        ViewX[k] = 0.1L * k;
        ViewY[k] = 1 - 0.05L * k;
        ViewZ[k] = 0.02L * k;
    }
    const auto x = ViewX, y = ViewY, z = ViewZ;
    DeltaPhi = 0.01L;
    Theta = 1;  // the absolute angles are the taon picture's
    PictureArea area = Area();
    // Each drawing turns the stored result of the one before, so rounding errors add up; hence the
    // tolerance of 1e-15 below.
    for (int tick = 0; tick < 100; ++tick)
        DrawSpiral(area);
    // 100 drawings turn the spiral by 1 radian about z; points 20..60 stay.
    const long double c = std::cos(1.0L), s = std::sin(1.0L);
    for (int k = 1; k <= kMaxTaons; ++k) {
        SCOPED_TRACE(k);
        const long double expectX = k <= 19 ? c * x[k] - s * y[k] : x[k];
        const long double expectY = k <= 19 ? s * x[k] + c * y[k] : y[k];
        EXPECT_NEAR(static_cast<double>(ViewX[k]), static_cast<double>(expectX), 1e-15);
        EXPECT_NEAR(static_cast<double>(ViewY[k]), static_cast<double>(expectY), 1e-15);
        // A turn about z leaves z exactly as it was.
        EXPECT_EQ(ViewZ[k], z[k]);
    }
    EXPECT_EQ(ScreenX[19], static_cast<Integer>(std::nearbyint(352 + ViewX[19] * 120 / 2)));
    EXPECT_EQ(ScreenY[19], static_cast<Integer>(std::nearbyint(96 + ViewZ[19] * 120 / 2)));
    // Point 20 is not part of the spiral, so its screen position keeps the 0 from the reset.
    EXPECT_EQ(ScreenX[20], 0);
}

TEST_F(SpiralPictureTest, AnotherFigureKindLeavesTheAreaBlack) {
    const auto x = ViewX;
    ScreenX.Fill(-1);
    DeltaTheta = 0.5L;
    FigureKind = 2;
    PictureArea area = Area(true);
    DrawSpiral(area);
    // The area is blanked even when there is no figure to draw, so no earlier picture stays
    // visible.
    EXPECT_EQ(canvas.CountPixels(colors::Black), kAreaWidth * kAreaPanTop);
    EXPECT_TRUE(canvas.lineCalls().empty());
    EXPECT_TRUE(canvas.textCalls().empty());
    for (int k = 1; k <= kMaxTaons; ++k) {
        EXPECT_EQ(ViewX[k], x[k]);
        EXPECT_EQ(ScreenX[k], -1);
    }
}

TEST_F(SpiralPictureTest, LinesAndTheNumberOfAnUnplaceablePointAreLeftOut) {
    // The two bad points cover both axes and both kinds of failure: NaN in z spoils the row, and a
    // value far outside the Integer range in x spoils the column.
    ViewZ[5] = std::numeric_limits<long double>::quiet_NaN();
    ViewX[9] = -1e40L;
    // A marker that must survive the drawing, as a refused point keeps its old screen position.
    ScreenX[5] = ScreenX[9] = 77;
    PictureArea area = Area(true);
    DrawSpiral(area);
    std::vector<std::pair<int, int>> drawn;
    for (const LineCall& call : canvas.lineCalls()) {
        for (const Line& line : Frame()) {
            // Calls hold only pixels, so each is traced back to its pair of points by position.
            // This needs distinct pixels; two points on one pixel would yield extra pairs.
            if (call.fromX == ScreenX[line.from] && call.fromY == ScreenY[line.from] &&
                call.toX == ScreenX[line.to] && call.toY == ScreenY[line.to]) {
                drawn.emplace_back(line.from, line.to);
            }
        }
    }
    std::vector<std::pair<int, int>> expected;
    for (const Line& line : Frame()) {
        const bool touches = line.from == 5 || line.to == 5 || line.from == 9 || line.to == 9;
        if (!touches)
            expected.emplace_back(line.from, line.to);
    }
    EXPECT_EQ(drawn, expected);
    // Point 5 takes part in 5-1, 5-2, 5-3 and 6-5, point 9 in 9-2, 9-6, 9-8 and 10-9. No line
    // joins the two, so none is subtracted twice and 43 remain.
    EXPECT_EQ(expected.size(), 51u - 4 - 4);
    std::vector<std::string> numbers;
    for (const TextCall& text : canvas.textCalls())
        numbers.push_back(text.text);
    EXPECT_EQ(numbers.size(), 17u);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "5"), 0);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "9"), 0);
    EXPECT_EQ(ScreenX[5], 77);
    EXPECT_EQ(ScreenX[9], 77);
}

}  // namespace
}  // namespace quendrel::testing
