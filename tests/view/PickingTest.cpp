// SPDX-License-Identifier: GPL-3.0-or-later
// Which point is under a pixel of the taon picture.

#include "view/Picking.h"

#include <gtest/gtest.h>

#include "model/Global.h"

namespace quendrel {
namespace {

// Writes dots straight into the shared point arrays and asks PointAtPixel which one covers a
// pixel. A dot covers two by two pixels, from its screen position to the right and down, and 0
// means that no point is there.
class Picking : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGlobalState();
        TaonCount = 60;
        Dot(3, 100, 50);
        Dot(7, 101, 51);  // drawn after 3, over its lower right pixel
        Dot(9, 10, 10);
        ScreenX[4] = 200, ScreenY[4] = 200;  // absent
    }
    static void Dot(int i, int x, int y) {
        IsGravon[i] = 1;
        ScreenX[i] = x;
        ScreenY[i] = y;
    }
};

struct PixelCase {
    int x, y, point;
};

class PickingPixels : public Picking, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(PickingPixels, FindTheDotDrawnLastAtThePixel) {
    EXPECT_EQ(PointAtPixel(GetParam().x, GetParam().y), GetParam().point);
}

// Dots 3 and 7 share only (101, 51), which goes to 7; columns 99 and 103 lie just outside them.
INSTANTIATE_TEST_SUITE_P(Pixels, PickingPixels,
                         ::testing::Values(PixelCase{100, 50, 3}, PixelCase{101, 50, 3},
                                           PixelCase{101, 51, 7}, PixelCase{102, 52, 7},
                                           PixelCase{103, 52, 0}, PixelCase{99, 50, 0},
                                           PixelCase{11, 11, 9}, PixelCase{200, 200, 0}));

TEST_F(Picking, FindsNothingWhileTheSpiralIsShown) {
    // Dot 9 covers this pixel, so the 0 comes from the mode alone.
    SpiralMode = true;
    EXPECT_EQ(PointAtPixel(10, 10), 0);
}

}  // namespace
}  // namespace quendrel
