// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "view/PictureFixture.h"

namespace quendrel::testing {
namespace {

// Checks the blanking of the picture area and the choice that RedrawPicture makes between the
// spiral and the taon picture. The two are told apart by their recorded calls: the spiral consists
// of lines, the taon picture of single pixels.
TEST(ClearPictureTest, BlanksFromTheOriginToTheWidthAndThePanelTop) {
    // Larger than the area of 703 by 193, so that painting too far would show at column 703 or row
    // 193.
    InMemoryCanvas canvas(720, 250, kUntouched);
    canvas.SetPenColor(colors::Red);
    canvas.SetBrushColor(colors::Aqua);
    PictureArea area{canvas, 703, 193, false};
    ClearPicture(area);
    ASSERT_EQ(canvas.fillCalls().size(), 1u);
    const FillCall& fill = canvas.fillCalls()[0];
    EXPECT_EQ(fill.left, 0);
    EXPECT_EQ(fill.top, 0);
    EXPECT_EQ(fill.right, 703);
    EXPECT_EQ(fill.bottom, 193);
    EXPECT_EQ(fill.color, colors::Black);
    EXPECT_EQ(canvas.CountPixels(colors::Black), 703 * 193);
    EXPECT_EQ(canvas.Pixel(702, 192), colors::Black);
    EXPECT_EQ(canvas.Pixel(703, 0), kUntouched);
    EXPECT_EQ(canvas.Pixel(0, 193), kUntouched);
    EXPECT_EQ(canvas.penColor(), colors::Black);
    EXPECT_EQ(canvas.brushColor(), colors::Black);
}

using RedrawPictureTest = PictureTest;

TEST_F(RedrawPictureTest, SpiralModeChoosesThePicture) {
    FigureKind = 1;
    AddGravon(1, 10, 10);
    for (int k = 2; k <= 19; ++k)
        Place(k, 10 * k, 5 * k);
    PictureArea area = Area();

    SpiralMode = true;
    RedrawPicture(area);
    EXPECT_EQ(canvas.lineCalls().size(), 51u);
    EXPECT_TRUE(canvas.pixelCalls().empty());

    // Without this the 51 lines of the spiral would still be in the list.
    canvas.ClearCalls();
    SpiralMode = false;
    RedrawPicture(area);
    EXPECT_TRUE(canvas.lineCalls().empty());
    // Only point 1 has its flag set, and its dot takes two by two pixels.
    EXPECT_EQ(canvas.pixelCalls().size(), 4u);
}

}  // namespace
}  // namespace quendrel::testing
