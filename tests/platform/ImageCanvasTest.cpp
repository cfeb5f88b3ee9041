// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on the picture image: rectangles, pixels, lines and opaque text.

#include <algorithm>
#include <climits>

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>

#include "platform/Fonts.h"
#include "platform/ImageCanvas.h"

namespace quendrel::platform {
namespace {

// Draws on a small image through ImageCanvas and reads the pixels back. The fixture fills the
// image with the background colour, a test sets its colours and draws, and ExpectPainted compares
// the whole image with a predicate that says which pixels should have changed. Background, pen and
// brush differ in all three channels, so a shape in the wrong colour is noticed as well as one in
// the wrong place. Text has no fixed pixel pattern, so its tests measure the changed area and
// count colours instead.
constexpr Color kBackground{16, 32, 48};
constexpr Color kPen{250, 10, 20};
constexpr Color kBrush{30, 200, 40};

class CanvasFixture : public ::testing::Test {
  protected:
    // The cases below are written for the default 20 x 12 image, whose last pixel is (19, 11);
    // another default would change which of them touch or cross an edge. The format has no alpha,
    // so colours read back as they were written.
    explicit CanvasFixture(int width = 20, int height = 12)
        : image(width, height, QImage::Format_RGB32) {
        image.fill(QColor(kBackground.red, kBackground.green, kBackground.blue));
    }

    // The point has to lie inside the image, as QImage::pixel gives no valid colour elsewhere.
    Color At(int x, int y) const {
        const QRgb rgb = image.pixel(x, y);
        return {static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                static_cast<std::uint8_t>(qBlue(rgb))};
    }

    // Every pixel is color where expected(x, y) holds and untouched elsewhere.
    template <typename Predicate>
    void ExpectPainted(Color color, Predicate expected) const {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Color want = expected(x, y) ? color : kBackground;
                // Stops at the first wrong pixel, so a misplaced shape gives one message and not
                // up to 240.
                ASSERT_EQ(At(x, y), want) << "pixel " << x << ", " << y;
            }
        }
    }

    QImage image;
    // Draws into image, so it has to be declared after it.
    ImageCanvas canvas{image, WindowFont()};
};

// --- FillRect --------------------------------------------------------------------

struct RectCase {
    // Becomes the last part of the test's name, where googletest allows only letters, digits and
    // underscores.
    const char* name;
    int left, top, right, bottom;
};

// Found by googletest when a case fails, which then shows "2,3 to 6,5" in place of the raw bytes.
void PrintTo(const RectCase& r, std::ostream* out) {
    *out << r.left << ',' << r.top << " to " << r.right << ',' << r.bottom;
}

class FillRectTest : public CanvasFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(FillRectTest, FillsFromTopLeftUpToButExcludingBottomRight) {
    const RectCase& r = GetParam();
    // Set only to show that it is not used: a rectangle has no outline in the pen colour.
    canvas.SetPenColor(kPen);
    canvas.SetBrushColor(kBrush);
    canvas.FillRect(r.left, r.top, r.right, r.bottom);
    // For 2,3 to 6,5 this holds for x 2 to 5 and y 3 to 4, so 8 pixels. For the reversed 8,8 to
    // 3,3 no x is both at least 8 and below 3, so nothing may be painted. Only points of the image
    // are asked for, which makes clipping part of the expectation.
    ExpectPainted(kBrush, [&](int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

// The width of the Huge case does not fit in an int, so it has to be clipped before any
// subtraction. LeftOfImage ends at column 0 and BelowImage starts at row 12, so both only touch
// the image and paint nothing.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, FillRectTest,
    ::testing::Values(RectCase{"Inside", 2, 3, 6, 5}, RectCase{"OnePixel", 4, 4, 5, 5},
                      RectCase{"Empty", 4, 4, 4, 9}, RectCase{"Reversed", 8, 8, 3, 3},
                      RectCase{"WholeImage", 0, 0, 20, 12}, RectCase{"OverTopLeft", -5, -7, 3, 2},
                      RectCase{"OverBottomRight", 17, 10, 40, 30},
                      RectCase{"Huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                      RectCase{"LeftOfImage", -9, 0, 0, 12}, RectCase{"BelowImage", 0, 12, 20, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// --- SetPixel --------------------------------------------------------------------

class SetPixelTest : public CanvasFixture {};

// The pen is set to another colour to show that SetPixel uses its argument. The point is the last
// one inside the image.
TEST_F(SetPixelTest, SetsExactlyThatPixelInItsOwnColour) {
    canvas.SetPenColor(kPen);
    canvas.SetPixel(19, 11, kBrush);
    ExpectPainted(kBrush, [](int x, int y) { return x == 19 && y == 11; });
}

TEST_F(SetPixelTest, IgnoresPixelsOutsideTheImage) {
    // One step beyond each of the four edges, then a point at the limits of int.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {20, 0}, {0, 12}, {INT_MIN, INT_MAX}}) {
        canvas.SetPixel(x, y, kBrush);
    }
    ExpectPainted(kBrush, [](int, int) { return false; });
}

// --- MoveTo / LineTo ---------------------------------------------------------------

class LineToTest : public CanvasFixture {
  protected:
    void Line(int x0, int y0, int x1, int y1) {
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
    }
    void SetUp() override {
        canvas.SetPenColor(kPen);
        canvas.SetBrushColor(kBrush);
    }
};

// The pixels are x 2 to 7, six of them for a distance of six.
TEST_F(LineToTest, HorizontalLineLeavesOutItsEndPixel) {
    Line(2, 5, 8, 5);
    ExpectPainted(kPen, [](int x, int y) { return y == 5 && x >= 2 && x <= 7; });
}

// Covers x 8 down to 3, while the same line drawn forwards covers 2 to 7. Swapping the ends to
// draw in one direction would therefore change the picture.
TEST_F(LineToTest, LineDrawnBackwardsStartsAtItsStartPoint) {
    Line(8, 5, 2, 5);
    ExpectPainted(kPen, [](int x, int y) { return y == 5 && x >= 3 && x <= 8; });
}

TEST_F(LineToTest, DiagonalLineLeavesOutItsEndPixel) {
    Line(1, 1, 6, 6);
    ExpectPainted(kPen, [](int x, int y) { return x == y && x >= 1 && x <= 5; });
}

TEST_F(LineToTest, VerticalLineUpwards) {
    Line(4, 9, 4, 2);
    ExpectPainted(kPen, [](int x, int y) { return x == 4 && y >= 3 && y <= 9; });
}

// The only pixel is also the end pixel, which is left out.
TEST_F(LineToTest, ALineToItsOwnStartDrawsNothing) {
    Line(3, 3, 3, 3);
    ExpectPainted(kPen, [](int, int) { return false; });
}

// The corner (6, 2) is left out as the end of the first line and drawn as the start of the second,
// so joined lines have no gap. The last end, (6, 6), stays unpainted.
TEST_F(LineToTest, LineToContinuesFromTheLastEndPoint) {
    canvas.MoveTo(2, 2);
    canvas.LineTo(6, 2);
    canvas.LineTo(6, 6);
    ExpectPainted(kPen, [](int x, int y) {
        return (y == 2 && x >= 2 && x <= 5) || (x == 6 && y >= 2 && y <= 5);
    });
}

TEST_F(LineToTest, LineThroughTheWholeImageIsClipped) {
    Line(-50, 7, 70, 7);
    ExpectPainted(kPen, [](int, int y) { return y == 7; });
}

// The distance between the ends does not fit in an int, and the whole row of the image still has
// to appear.
TEST_F(LineToTest, LineBetweenFarAwayEndsDrawsItsVisiblePart) {
    Line(INT_MIN, 0, INT_MAX, 0);
    ExpectPainted(kPen, [](int, int y) { return y == 0; });
}

// The line passes over all columns of the image but stays between rows -5 and -1, so columns alone
// cannot decide what is visible.
TEST_F(LineToTest, LineOutsideTheImageDrawsNothing) {
    Line(-30, -5, 40, -1);
    ExpectPainted(kPen, [](int, int) { return false; });
}

// --- TextOut ---------------------------------------------------------------------

constexpr Color kText{255, 255, 0};

class TextOutTest : public CanvasFixture {
  protected:
    TextOutTest() : CanvasFixture(80, 40) {}

    // The smallest rectangle holding every pixel that is no longer background.
    QRect ChangedArea() const {
        // Starts as a null rectangle, which leaves the other side unchanged when united with it.
        // It stays null if no pixel changed, and the empty text test relies on that.
        QRect area;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (At(x, y) != kBackground)
                    area |= QRect(x, y, 1, 1);
            }
        }
        return area;
    }

    // The right and bottom of a QRect are its last column and row, hence the inclusive loops. A
    // null rectangle gives no steps and a count of 0.
    int CountOf(Color color, const QRect& area) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += At(x, y) == color ? 1 : 0;
        }
        return count;
    }
};

TEST_F(TextOutTest, WritesOnAnOpaqueBrushBoxWithItsTopLeftAtThePoint) {
    // The same font the fixture gave the canvas, so the measured sizes apply to the drawn text.
    const QFontMetrics metrics(WindowFont());
    canvas.SetBrushColor(kBrush);
    canvas.SetFontColor(kText);
    canvas.SetPenColor(kPen);
    canvas.TextOut(5, 7, "42");

    const QRect box = ChangedArea();
    EXPECT_EQ(box.left(), 5);
    EXPECT_EQ(box.top(), 7);
    EXPECT_EQ(box.height(), metrics.height());
    EXPECT_NEAR(box.width(), metrics.horizontalAdvance(QStringLiteral("42")), 1);
    EXPECT_EQ(CountOf(kBackground, box), 0) << "the box is opaque";
    // Only lower bounds, since smoothed edges of the digits can have colours between text and
    // brush that count as neither.
    EXPECT_GT(CountOf(kBrush, box), box.width() * box.height() / 3);
    EXPECT_GT(CountOf(kText, box), 10) << "the digits are in the font colour";
    EXPECT_EQ(CountOf(kPen, box), 0);
}

TEST_F(TextOutTest, TextPartlyOutsideTheImageIsClipped) {
    canvas.SetBrushColor(kBrush);
    canvas.SetFontColor(kText);
    canvas.TextOut(-4, -3, "60");
    const QRect box = ChangedArea();
    // The box starts 4 columns left of and 3 rows above the image, so what is left of it begins in
    // the corner.
    EXPECT_EQ(box.topLeft(), QPoint(0, 0));
    EXPECT_GT(CountOf(kText, box), 0);
}

TEST_F(TextOutTest, EmptyTextDrawsNothing) {
    canvas.TextOut(5, 7, "");
    EXPECT_TRUE(ChangedArea().isNull());
}

}  // namespace
}  // namespace quendrel::platform
