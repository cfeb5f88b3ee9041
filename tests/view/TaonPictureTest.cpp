// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "view/PictureFixture.h"
#include "view/Projection.h"

namespace quendrel::testing {
namespace {

// Draws the taon picture with DrawTaons on an in-memory canvas and checks the calls the canvas
// recorded. A test first places numbered points and sets the global view state, such as Scale,
// Theta, TaonCount and the controls switches. It then builds an area, draws, and reads the canvas
// together with ScreenX and ScreenY. The helpers turn the recorded pixel calls into Pixel values
// in call order, so comparing two vectors checks places, colours and drawing order at once.
struct Pixel {
    int x, y;
    Color color;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.x << ", " << p.y << ") rgb(" << int(p.color.red) << ", "
               << int(p.color.green) << ", " << int(p.color.blue) << ")";
}

// Lists the recorded calls, not the finished picture: a pixel set twice appears twice. CountPixels
// and Pixel answer questions about the picture itself.
std::vector<Pixel> PixelsSet(const InMemoryCanvas& canvas) {
    std::vector<Pixel> pixels;
    for (const PixelCall& call : canvas.pixelCalls())
        pixels.push_back({call.x, call.y, call.color});
    return pixels;
}

std::vector<Pixel> PixelsOfColor(const InMemoryCanvas& canvas, Color color) {
    std::vector<Pixel> pixels;
    for (const Pixel& p : PixelsSet(canvas)) {
        if (p.color == color)
            pixels.push_back(p);
    }
    return pixels;
}

// Starts at the upper left corner and goes row by row: (100, 50), (101, 50), (100, 51), (101, 51).
// The tests compare whole vectors, so they require this order. Both coordinates must be below the
// largest int, or the sums overflow.
std::vector<Pixel> Dot(int x, int y, Color color) {
    return {{x, y, color}, {x + 1, y, color}, {x, y + 1, color}, {x + 1, y + 1, color}};
}

using TaonPictureTest = PictureTest;

TEST_F(TaonPictureTest, BlanksTheAreaThenSetsADotOfFourPixels) {
    AddGravon(5, 100, 50);
    PictureArea area = Area();
    DrawTaons(area);
    ASSERT_EQ(canvas.fillCalls().size(), 1u);
    EXPECT_EQ(canvas.CountPixels(kUntouched), 0);
    EXPECT_EQ(PixelsSet(canvas), Dot(100, 50, colors::Aqua));
    EXPECT_EQ(canvas.CountPixels(colors::Aqua), 4);
    EXPECT_EQ(canvas.Pixel(101, 51), colors::Aqua);
    EXPECT_EQ(canvas.Pixel(102, 51), colors::Black);
    EXPECT_EQ(canvas.Pixel(101, 52), colors::Black);
    // Drawing also stores the position in the global arrays, where the diagonal marks look up
    // their partners.
    EXPECT_EQ(ScreenX[5], 100);
    EXPECT_EQ(ScreenY[5], 50);
    EXPECT_TRUE(canvas.textCalls().empty());
}

TEST_F(TaonPictureTest, LeavesPenAndBrushBlack) {
    AddGravon(1, 10, 10);
    canvas.SetPenColor(colors::White);
    canvas.SetBrushColor(colors::Red);
    PictureArea area = Area(true);
    DrawTaons(area);
    EXPECT_EQ(canvas.penColor(), colors::Black);
    EXPECT_EQ(canvas.brushColor(), colors::Black);
}

// A quarter turn about theta carries the point (0, 1, 0) onto the z axis, so it lands on the
// picture's centre, (352, 156). Had the increment of 1 been added to the angle, the point would
// have kept a y part and missed the centre.
TEST_F(TaonPictureTest, TurnsACopyByTheAbsoluteAngles) {
    ComputeCenter(kAreaWidth, kAreaPanTop);
    Scale = 120;
    Theta = std::numbers::pi_v<long double> / 2;
    DeltaTheta = 1;  // not the taon picture's business
    ViewY[3] = 1;
    IsGravon[3] = 1;
    PictureArea area = Area();
    DrawTaons(area);
    EXPECT_EQ(ScreenX[3], 352);
    EXPECT_EQ(ScreenY[3], 156);
    EXPECT_EQ(ViewY[3], 1);
    EXPECT_EQ(ViewZ[3], 0);
    // The cast comes first, and doubles near 1 lie further apart than 1e-18, so the value has to
    // round to exactly 1.
    EXPECT_NEAR(static_cast<double>(RotatedZ[3]), 1.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(Rot.Rot32), 1.0, 1e-18);
}

// ------------------------------------------------------ colours and labels ----

struct ColorCase {
    bool taoscope;
    int point;
    Color color;
};

class TaonColorTest : public PictureTest, public ::testing::WithParamInterface<ColorCase> {};

// With the taoscope on, odd points are red and even ones lime; with it off, parity has no effect
// and both are aqua. The label must take the colour of its dot.
TEST_P(TaonColorTest, DotAndLabelShareTheColourOfScopeAndParity) {
    const ColorCase& c = GetParam();
    controls::Taoscope = c.taoscope;
    AddGravon(c.point, 100, 50);
    PictureArea area = Area(true);
    DrawTaons(area);
    EXPECT_EQ(PixelsSet(canvas), Dot(100, 50, c.color));
    ASSERT_EQ(canvas.textCalls().size(), 1u);
    const TextCall& label = canvas.textCalls()[0];
    // The label starts 2 pixels right of and below the corner, just clear of the 2 by 2 dot: (100,
    // 50) gives (102, 52).
    EXPECT_EQ(label.x, 102);
    EXPECT_EQ(label.y, 52);
    EXPECT_EQ(label.color, c.color);
    EXPECT_EQ(label.background, colors::Black);
    EXPECT_EQ(label.text, std::to_string(c.point));
}

INSTANTIATE_TEST_SUITE_P(
    ScopesAndParity, TaonColorTest,
    ::testing::Values(ColorCase{true, 1, colors::Red}, ColorCase{true, 2, colors::Lime},
                      ColorCase{true, 5, colors::Red}, ColorCase{true, 60, colors::Lime},
                      ColorCase{false, 1, colors::Aqua}, ColorCase{false, 2, colors::Aqua},
                      ColorCase{false, 59, colors::Aqua}));

TEST_F(TaonPictureTest, LabelsFollowAllDotsInPointOrderWithTheirOwnColours) {
    controls::Taoscope = true;
    AddGravon(1, 10, 20);
    AddGravon(2, 30, 40);
    AddGravon(3, 50, 60);
    PictureArea area = Area(true);
    DrawTaons(area);
    ASSERT_EQ(canvas.textCalls().size(), 3u);
    const std::vector<std::string> texts{"1", "2", "3"};
    const std::vector<Color> colours{colors::Red, colors::Lime, colors::Red};
    for (std::size_t n = 0; n < 3; ++n) {
        const TextCall& label = canvas.textCalls()[n];
        EXPECT_EQ(label.text, texts[n]);
        EXPECT_EQ(label.color, colours[n]);
        EXPECT_EQ(label.x, ScreenX[static_cast<int>(n) + 1] + 2);
        EXPECT_EQ(label.y, ScreenY[static_cast<int>(n) + 1] + 2);
        // The order number runs across pixel and text calls, so a label above the last pixel's
        // number came after all the dots.
        EXPECT_GT(label.order, canvas.pixelCalls().back().order);
    }
}

TEST_F(TaonPictureTest, NoLabelsWhileNumbersAreHidden) {
    for (bool taoscope : {true, false}) {
        controls::Taoscope = taoscope;
        AddGravon(1, 10, 20);
        AddGravon(2, 30, 40);
        PictureArea area = Area(false);
        DrawTaons(area);
        EXPECT_TRUE(canvas.textCalls().empty());
        EXPECT_EQ(canvas.pixelCalls().size(), 8u);
        // Without clearing, the second round would find 16 pixel calls instead of 8, as the log
        // keeps growing.
        canvas.ClearCalls();
    }
}

TEST_F(TaonPictureTest, AbsentPointsAreNeitherProjectedNorDrawnNorLabelled) {
    AddGravon(1, 10, 20);
    Place(2, 30, 40);  // not a gravon
    // A projection of (30, 40) would not give these values, so they show whether anything wrote to
    // point 2.
    ScreenX[2] = -3;
    ScreenY[2] = -4;
    RotatedX[2] = 99;
    PictureArea area = Area(true);
    DrawTaons(area);
    EXPECT_EQ(PixelsSet(canvas), Dot(10, 20, colors::Aqua));
    ASSERT_EQ(canvas.textCalls().size(), 1u);
    EXPECT_EQ(canvas.textCalls()[0].text, "1");
    EXPECT_EQ(ScreenX[2], -3);
    EXPECT_EQ(ScreenY[2], -4);
    EXPECT_EQ(RotatedX[2], 99);
}

TEST_F(TaonPictureTest, PointsBeyondTaonCountAreIgnored) {
    AddGravon(1, 10, 20);
    AddGravon(4, 30, 40);
    // Point 4 is a gravon with a valid place, so the count alone keeps it out. Its ScreenX staying
    // 0 shows that it is not projected either.
    TaonCount = 3;
    PictureArea area = Area(true);
    DrawTaons(area);
    EXPECT_EQ(PixelsSet(canvas), Dot(10, 20, colors::Aqua));
    EXPECT_EQ(canvas.textCalls().size(), 1u);
    EXPECT_EQ(ScreenX[4], 0);
}

TEST_F(TaonPictureTest, TaonCountZeroOnlyBlanksTheArea) {
    for (int i = 1; i <= kMaxTaons; ++i)
        AddGravon(i, i, i);
    controls::Diagonal = true;
    TaonCount = 0;
    PictureArea area = Area(true);
    DrawTaons(area);
    EXPECT_EQ(canvas.CountPixels(colors::Black), kAreaWidth * kAreaPanTop);
    EXPECT_EQ(canvas.fillCalls().size(), 1u);
    EXPECT_TRUE(canvas.pixelCalls().empty());
    EXPECT_TRUE(canvas.textCalls().empty());
    EXPECT_TRUE(canvas.lineCalls().empty());
}

// ------------------------------------------------------- unplaceable points ----

TEST_F(TaonPictureTest, PointsOutsideTheIntegerRangeAreSkippedWithTheirStalePosition) {
    AddGravon(1, 10, 20);
    AddGravon(2, 1e30L, 20);
    AddGravon(3, 30, std::numeric_limits<long double>::quiet_NaN());
    AddGravon(4, std::numeric_limits<long double>::infinity(), 0);
    AddGravon(5, 50, 60);
    // The stale positions are ordinary ones that could be drawn. A point without a usable place
    // must be skipped outright, not drawn or labelled where it last stood.
    ScreenX[2] = ScreenX[3] = ScreenX[4] = 200;
    ScreenY[2] = ScreenY[3] = ScreenY[4] = 100;
    PictureArea area = Area(true);
    DrawTaons(area);
    std::vector<Pixel> expected = Dot(10, 20, colors::Aqua);
    for (const Pixel& p : Dot(50, 60, colors::Aqua))
        expected.push_back(p);
    EXPECT_EQ(PixelsSet(canvas), expected);
    ASSERT_EQ(canvas.textCalls().size(), 2u);
    EXPECT_EQ(canvas.textCalls()[0].text, "1");
    EXPECT_EQ(canvas.textCalls()[1].text, "5");
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(ScreenX[i], 200);
        EXPECT_EQ(ScreenY[i], 100);
    }
}

TEST_F(TaonPictureTest, PointsAtTheEdgeOfTheIntegerRangeDrawOnlyWhatFits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    AddGravon(7, kMax, kMax);  // a mark point, with its partner there too
    AddGravon(13, kMax, kMin);
    // This also draws the marks of 7. Its other two points, 19 and 1, are not placed and count as
    // (0, 0).
    controls::Diagonal = true;
    PictureArea area = Area(true);
    DrawTaons(area);
    // Of the dot of 7 only its corner exists; of 13 the two pixels left of x + 1.
    const std::vector<Pixel> dots = PixelsOfColor(canvas, colors::Aqua);
    // One more than kMax does not fit in an int, so both dots lose their right column. 7 loses its
    // lower row too, while 13 keeps it at kMin + 1.
    EXPECT_EQ(dots, (std::vector<Pixel>{{kMax, kMax, colors::Aqua},
                                        {kMax, kMin, colors::Aqua},
                                        {kMax, kMin + 1, colors::Aqua}}));
    // The midpoint of 7 and 13 is formed without overflow.
    const std::vector<Pixel> marks = PixelsOfColor(canvas, colors::Yellow);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[0], (Pixel{kMax, 0, colors::Yellow}));  // (2^31 - 1 - 2^31) / 2 = -0.5 -> 0
    EXPECT_TRUE(canvas.textCalls().empty());                // +2 leaves the range for both
}

// ---------------------------------------------------------- diagonal marks ----

class DiagonalMarksTest : public PictureTest {
  protected:
    void SetUp() override {
        PictureTest::SetUp();
        controls::Diagonal = true;
    }
};

// The marks of 7 need the positions of 13 and 19, whose dots come later, so points have to be
// projected before the dots are drawn. Towards i the halfway point is (102.5, 52.5), which becomes
// (102, 52); towards k it is (117.5, 52.5), which becomes (118, 52).
TEST_F(DiagonalMarksTest, FiveYellowPixelsRightAfterTheDotOfTheMarkPoint) {
    AddGravon(1, 90, 80);    // l
    AddGravon(7, 100, 50);   // i
    AddGravon(13, 110, 60);  // j
    AddGravon(19, 130, 50);  // k
    PictureArea area = Area();
    DrawTaons(area);
    std::vector<Pixel> expected = Dot(90, 80, colors::Aqua);
    for (const Pixel& p : Dot(100, 50, colors::Aqua))
        expected.push_back(p);
    // Midpoint (105, 55); then halfway towards i, j, k and l, every .5 to even.
    const std::vector<Pixel> marks{{105, 55, colors::Yellow},
                                   {102, 52, colors::Yellow},
                                   {108, 58, colors::Yellow},
                                   {118, 52, colors::Yellow},
                                   {98, 68, colors::Yellow}};
    expected.insert(expected.end(), marks.begin(), marks.end());
    for (const Pixel& p : Dot(110, 60, colors::Aqua))
        expected.push_back(p);
    for (const Pixel& p : Dot(130, 50, colors::Aqua))
        expected.push_back(p);
    EXPECT_EQ(PixelsSet(canvas), expected);
}

TEST_F(DiagonalMarksTest, AnOddSumGivesAHalfMidpoint) {
    AddGravon(53, 100, 50);  // i
    AddGravon(54, 111, 61);  // j
    AddGravon(55, 120, 40);  // k
    AddGravon(56, 81, 71);   // l
    PictureArea area = Area();
    DrawTaons(area);
    // Midpoint (105.5, 55.5) -> (106, 56); (102.75, 52.75) -> (103, 53);
    // (108.25, 58.25) -> (108, 58); (112.75, 47.75) -> (113, 48); (93.25, 63.25) -> (93, 63).
    EXPECT_EQ(PixelsOfColor(canvas, colors::Yellow),
              (std::vector<Pixel>{{106, 56, colors::Yellow},
                                  {103, 53, colors::Yellow},
                                  {108, 58, colors::Yellow},
                                  {113, 48, colors::Yellow},
                                  {93, 63, colors::Yellow}}));
}

TEST_F(DiagonalMarksTest, EveryMarkPointOfAFullModelGetsItsMarks) {
    for (int i = 1; i <= kMaxTaons; ++i)
        AddGravon(i, 3 * i, 2 * i);
    PictureArea area = Area();
    DrawTaons(area);
    std::vector<int> marked;
    const auto& calls = canvas.pixelCalls();
    for (std::size_t n = 0; n < calls.size(); ++n) {
        // The first yellow pixel after an aqua one belongs to the dot before it.
        if (calls[n].color == colors::Yellow && calls[n - 1].color == colors::Aqua) {
            // The pixel before is the dot's last, at x = 3 * i + 1, and integer division drops the
            // extra 1: for point 7 it is 22 / 3 = 7.
            marked.push_back(calls[n - 1].x / 3);
        }
    }
    EXPECT_EQ(marked, (std::vector<int>{7, 8, 9, 10, 11, 12, 53, 58}));
    EXPECT_EQ(PixelsOfColor(canvas, colors::Yellow).size(), 40u);
    EXPECT_EQ(calls.size(), 60u * 4 + 40);
}

TEST_F(DiagonalMarksTest, NoMarksInTaoscopeModeOrWithoutDiagonal) {
    for (int i = 1; i <= kMaxTaons; ++i)
        AddGravon(i, 3 * i, 2 * i);
    // The fixture has switched Diagonal on, so here the taoscope alone holds the marks back; the
    // second drawing checks the opposite pair.
    controls::Taoscope = true;
    PictureArea area = Area();
    DrawTaons(area);
    EXPECT_TRUE(PixelsOfColor(canvas, colors::Yellow).empty());
    controls::Taoscope = false;
    controls::Diagonal = false;
    canvas.ClearCalls();
    DrawTaons(area);
    EXPECT_TRUE(PixelsOfColor(canvas, colors::Yellow).empty());
    EXPECT_EQ(canvas.CountPixels(colors::Yellow), 0);
}

TEST_F(DiagonalMarksTest, PartnersBeyondTaonCountLendTheirStaleOrZeroPositions) {
    for (int i = 1; i <= kMaxTaons; ++i)
        AddGravon(i, 300, 150);  // where nothing ends up
    // The first ten points get places of their own. If a partner beyond them were projected, it
    // would land at (300, 150), and the midpoint of 7 would be (185, 89) instead of (55, 24).
    for (int i = 1; i <= 10; ++i)
        Place(i, 10 * i, 4 * i);
    TaonCount = 10;
    ScreenX[13] = 40;  // stale position of 7's partner, from an earlier drawing
    ScreenY[13] = 20;
    ScreenX[19] = 80;
    ScreenY[19] = 60;
    // 22, the further point of 10, was never projected and stays at (0, 0).
    PictureArea area = Area();
    DrawTaons(area);
    const std::vector<Pixel> marks = PixelsOfColor(canvas, colors::Yellow);
    ASSERT_EQ(marks.size(), 20u);  // points 7 to 10 only
    // 7 at (70, 28), 13 stale at (40, 20): midpoint (55, 24).
    EXPECT_EQ(marks[0], (Pixel{55, 24, colors::Yellow}));
    EXPECT_EQ(marks[1], (Pixel{62, 26, colors::Yellow}));  // (62.5, 26) -> 62
    EXPECT_EQ(marks[2], (Pixel{48, 22, colors::Yellow}));  // (47.5, 22) -> 48
    EXPECT_EQ(marks[3], (Pixel{68, 42, colors::Yellow}));  // (67.5, 42) -> 68
    EXPECT_EQ(marks[4], (Pixel{32, 14, colors::Yellow}));  // l = 1 at (10, 4): (32.5, 14)
    // 10 at (100, 40), 16 never projected (0, 0): midpoint (50, 20); k = 22 at (0, 0).
    EXPECT_EQ(marks[15], (Pixel{50, 20, colors::Yellow}));
    // Marks come five to a point in the order midpoint, i, j, k, l. Index 15 therefore opens point
    // 10, and 18 is its step towards k, half of (50, 20).
    EXPECT_EQ(marks[18], (Pixel{25, 10, colors::Yellow}));
    EXPECT_EQ(ScreenX[13], 40);
    EXPECT_EQ(ScreenY[13], 20);
}

}  // namespace
}  // namespace quendrel::testing
