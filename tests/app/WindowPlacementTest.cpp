// SPDX-License-Identifier: GPL-3.0-or-later
// Windows opened beside the main window: where they go on a 1024 x 768
// screen, always wholly on it.

#include "widgets/WindowPlacement.h"

#include <ostream>

#include <gtest/gtest.h>

namespace quendrel {
namespace {

struct BesideCase {
    const char* name;
    QRect mainFrame;
    QSize outer;
    // An empty rectangle, written {} in the cases, means that no area has to be kept clear.
    QRect keepClear;
    QPoint expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BesideCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BesideCase& c, std::ostream* out) {
    *out << c.name;
}

// Position and size, so the last pixel is (1023, 767) and a window fits while x + width is at most
// 1024 and y + height at most 768.
const QRect kScreen(0, 0, 1024, 768);

class Beside : public ::testing::TestWithParam<BesideCase> {};

TEST_P(Beside, GoesWhereTheScreenHasRoomAndStaysOnIt) {
    const BesideCase& c = GetParam();
    const QPoint corner = BesideTopLeft(kScreen, c.mainFrame, c.outer, c.keepClear);
    EXPECT_EQ(corner, c.expected);
    // A window larger than the screen cannot lie wholly on it; for 1200 x 900 only the corner (0,
    // 0) is checked.
    if (c.outer.width() <= kScreen.width() && c.outer.height() <= kScreen.height()) {
        EXPECT_TRUE(kScreen.contains(QRect(corner, c.outer)));
    }
}

// The order of preference is right, left, below, above, then a screen corner off keepClear. Right:
// 500 + 300 fits into 1024. Slid up: 600 + 400 passes 768, so the top becomes 768 - 400 = 368.
// Left: 600 - 300 = 300. Above: 268 - 200 = 68. Off the picture: the bottom right corner is 1024 -
// 480 = 544 and 768 - 150 = 618, below the picture's end at 560. With nothing clear, the top right
// corner is taken: 1024 - 300 = 724.
INSTANTIATE_TEST_SUITE_P(
    Screens, Beside,
    ::testing::Values(
        BesideCase{"Right", {0, 0, 500, 400}, {300, 200}, {}, {500, 0}},
        BesideCase{"RightSlidUpToStayOnTheScreen", {0, 600, 500, 168}, {300, 400}, {}, {500, 368}},
        BesideCase{"LeftWhenTheRightIsFull", {600, 100, 424, 400}, {300, 200}, {}, {300, 100}},
        BesideCase{"BelowAFullWidthWindow", {0, 0, 1024, 500}, {300, 200}, {}, {0, 500}},
        BesideCase{
            "AboveAFullWidthWindowAtTheBottom", {0, 268, 1024, 500}, {300, 200}, {}, {0, 68}},
        BesideCase{"OffThePictureOfAFullScreenWindow",
                   {0, 0, 1024, 768},
                   {480, 150},
                   {0, 0, 1024, 560},
                   {544, 618}},
        BesideCase{"OnTheScreenWhenNothingIsClear",
                   {0, 0, 1024, 768},
                   {300, 200},
                   {0, 0, 1024, 768},
                   {724, 0}},
        BesideCase{"LargerThanTheScreen", {100, 100, 500, 400}, {1200, 900}, {}, {0, 0}}),
    [](const ::testing::TestParamInfo<BesideCase>& info) { return std::string(info.param.name); });

// A window too large for any place beside the main window or any corner off
// keepClear is narrowed or lowered beside keepClear rather than put over it,
// while it keeps its minimum size.
struct FrameCase {
    const char* name;
    QRect mainFrame;
    QSize outer;
    QRect keepClear;
    // The frame may shrink down to this size, but not below it, to stay off keepClear.
    QSize minimum;
    // A whole rectangle rather than a corner, because the size can change as well as the place.
    QRect expected;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class BesideFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(BesideFrames, KeepClearOfTheControls) {
    const FrameCase& c = GetParam();
    const QRect frame = BesideFrame(kScreen, c.mainFrame, c.outer, c.keepClear, c.minimum);
    EXPECT_EQ(frame, c.expected);
    // Needs no guard for size, since every outer size in these cases fits the screen.
    EXPECT_TRUE(kScreen.contains(frame));
}

// Narrowed: 602 fits neither left (160) nor right (161) of the main window, so the width is cut to
// 593, where the controls begin; that is above the minimum of 400, and the top is 768 - 700 = 68.
// Lowered: the height is cut from 700 to 500, where the controls begin. Over them: 593 is below
// the minimum width of 600 and the 418 above the controls below the minimum height, so the full
// size goes to the bottom right corner, 1024 - 602 = 422.
INSTANTIATE_TEST_SUITE_P(Screens, BesideFrames,
                         ::testing::Values(FrameCase{"BesideWhenThereIsRoom",
                                                     {0, 0, 500, 400},
                                                     {300, 200},
                                                     {300, 200, 200, 200},
                                                     {100, 100},
                                                     {500, 0, 300, 200}},
                                           FrameCase{"NarrowedLeftOfTheControls",
                                                     {160, 150, 703, 460},
                                                     {602, 700},
                                                     {593, 418, 270, 192},
                                                     {400, 500},
                                                     {0, 68, 593, 700}},
                                           FrameCase{"LoweredAboveTheControls",
                                                     {0, 0, 1024, 768},
                                                     {1024, 700},
                                                     {0, 500, 1024, 268},
                                                     {300, 300},
                                                     {0, 0, 1024, 500}},
                                           FrameCase{"OverThemBelowTheMinimum",
                                                     {160, 150, 703, 460},
                                                     {602, 700},
                                                     {593, 418, 270, 192},
                                                     {600, 600},
                                                     {422, 68, 602, 700}}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quendrel
