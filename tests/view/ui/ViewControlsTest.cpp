// SPDX-License-Identifier: GPL-3.0-or-later
// The speed buttons, the track bar, the View menu toggles, the Manager
// shortcuts and the timer of the main window.

#include <array>
#include <vector>

#include <QAction>
#include <QSlider>
#include <QToolButton>

#include "support/InMemoryCanvas.h"
#include "support/SamePoints.h"
#include "support/ui/MainWindowFixture.h"
#include "view/Pictures.h"

namespace quendrel::testing {
namespace {

using ViewArrays = std::array<PointArray<Extended>, 3>;

ViewArrays ViewPoints() {
    return {ViewX, ViewY, ViewZ};
}

bool Same(const ViewArrays& a, const ViewArrays& b) {
    return SamePoints(a[0], b[0]) && SamePoints(a[1], b[1]) && SamePoints(a[2], b[2]);
}

void RestoreViewPoints(const ViewArrays& points) {
    ViewX = points[0];
    ViewY = points[1];
    ViewZ = points[2];
}

// Moves the track bar to a position, so that the window takes the position's
// steps even when the bar already stood there.
void MoveTrackBar(TMainForm& form, int position) {
    // QSlider signals a change only when the value differs, so setting 5 on a bar at 5 would do
    // nothing. Passing through 0 first, or through 1 when 0 is wanted, makes the second call a
    // real change.
    form.TrackBar->setValue(position == 0 ? 1 : 0);
    form.TrackBar->setValue(position);
}

class ViewControlsTest : public MainWindowFixture {};

// Moving the bar to position 5 gives a zoom step of 7, so the 3 of a fresh window holds only until
// the bar is moved. Tests that need the steps of a position therefore go through MoveTrackBar.
TEST_F(ViewControlsTest, TrackBarStartsAtFiveWhileTheZoomStepIsThree) {
    TMainForm& form = OpenWindowWithTestModel();
    EXPECT_EQ(form.TrackBar->value(), 5);
    EXPECT_EQ(form.ZoomStep, 3);
    EXPECT_EQ(form.AngleStep, 0.01L);
    EXPECT_EQ(form.MoveStep, 5);
}

// At 27 or more, a click takes off 3 x 3 = 9; below that it divides by 3. So 30 becomes 21, then
// 7, then 7/3. Zooming in adds 9 even from 7/3, so it does not undo a division.
TEST_F(ViewControlsTest, ZoomingOutStepsDownThenDividesAndZoomingInAddsThreeSteps) {
    TMainForm& form = OpenWindowWithTestModel();
    ASSERT_EQ(Scale, 120);
    const std::vector<Extended> expected{111, 102, 93, 84, 75, 66,         57,
                                         48,  39,  30, 21, 7,  7.0L / 3.0L};
    for (Extended scale : expected) {
        form.DaoBack->click();
        EXPECT_EQ(Scale, scale);
    }
    form.DaoForvard->click();
    EXPECT_EQ(Scale, 7.0L / 3.0L + 9);
}

struct ZoomOutCase {
    int trackBarPosition;
    Extended scaleBefore;
    Extended scaleAfter;
};

class ZoomOutTest : public MainWindowFixture, public ::testing::WithParamInterface<ZoomOutCase> {};

TEST_P(ZoomOutTest, FollowsTheZoomStepOfTheTrackBar) {
    TMainForm& form = OpenWindowWithTestModel();
    MoveTrackBar(form, GetParam().trackBarPosition);
    Scale = GetParam().scaleBefore;
    form.DaoBack->click();
    EXPECT_EQ(Scale, GetParam().scaleAfter);
}

// The cases sit on both sides of nine times the zoom step. From there up, three steps are
// subtracted: with a step of 3, 27 becomes 18. Below it, the scale is divided by the step, or by 2
// if the step is smaller: 449 / 50 = 8.98, and 4 becomes 2 with a step of 0.5.
INSTANTIATE_TEST_SUITE_P(ZoomSteps, ZoomOutTest,
                         ::testing::Values(ZoomOutCase{1, 8, 4},      // divided by 2, not 1
                                           ZoomOutCase{1, 9, 6},      // still stepping down
                                           ZoomOutCase{0, 4, 2},      // divided by 2, not 0.5
                                           ZoomOutCase{0, 4.5L, 3},   // 4.5 = 9 x 0.5 steps down
                                           ZoomOutCase{2, 17, 8.5L},  // a step of 2 divides by 2
                                           ZoomOutCase{3, 26, 26.0L / 3},  // the default step
                                           ZoomOutCase{3, 27, 18}, ZoomOutCase{10, 449, 8.98L}));

class ZoomOutAtEveryStep : public MainWindowFixture, public ::testing::WithParamInterface<int> {};

// Zoom out always makes a picture smaller, at every position of the track bar
// and every scale, down to the smallest.
TEST_P(ZoomOutAtEveryStep, AlwaysShrinksThePicture) {
    TMainForm& form = OpenWindowWithTestModel();
    MoveTrackBar(form, GetParam());
    for (Extended before :
         {0.001L, 0.4L, 1.0L, 2.0L, 4.4L, 8.9L, 17.0L, 26.9L, 27.0L, 120.0L, 449.0L, 900.0L}) {
        // The scale is set afresh for each click, so no result builds on the one before.
        Scale = before;
        form.DaoBack->click();
        // Dividing by a step of 1 would leave the scale unchanged and by 0.5 would double it,
        // while subtracting 3 x 50 from 120 would take it below zero. Both limits have to hold at
        // each position.
        EXPECT_LT(Scale, before) << "ZoomStep " << static_cast<double>(form.ZoomStep);
        EXPECT_GT(Scale, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(TrackBarPositions, ZoomOutAtEveryStep, ::testing::Range(0, 11));

struct TrackBarCase {
    int position;
    Extended angleStep;
    Extended zoomStep;
};

class TrackBarTest : public MainWindowFixture,
                     public ::testing::WithParamInterface<TrackBarCase> {};

TEST_P(TrackBarTest, PositionSetsTheAngleAndZoomSteps) {
    TMainForm& form = OpenWindowWithTestModel();
    MoveTrackBar(form, GetParam().position);
    EXPECT_EQ(form.AngleStep, GetParam().angleStep);
    EXPECT_EQ(form.ZoomStep, GetParam().zoomStep);
    EXPECT_EQ(form.MoveStep, 5);
}

INSTANTIATE_TEST_SUITE_P(Positions, TrackBarTest,
                         ::testing::Values(TrackBarCase{0, 0.0005L, 0.5L},
                                           TrackBarCase{1, 0.001L, 1}, TrackBarCase{2, 0.002L, 2},
                                           TrackBarCase{3, 0.003L, 3}, TrackBarCase{4, 0.005L, 5},
                                           TrackBarCase{5, 0.01L, 7}, TrackBarCase{6, 0.05L, 10},
                                           TrackBarCase{7, 0.1L, 15}, TrackBarCase{8, 0.5L, 20},
                                           TrackBarCase{9, 1, 30}, TrackBarCase{10, 2, 50}));

// --- Angle buttons -------------------------------------------------------------

struct AngleButtonCase {
    const char* name;
    // A pointer to a member, since the window and its buttons exist only once a test has opened
    // it.
    QToolButton* TMainForm::*button;
    Extended* angle;
    Extended* increment;
    int sign;
};

class AngleButtonTest : public MainWindowFixture,
                        public ::testing::WithParamInterface<AngleButtonCase> {};

TEST_P(AngleButtonTest, TurnsTheTaonsByOneStepOfTheirAngle) {
    TMainForm& form = OpenWindowWithTestModel();
    MoveTrackBar(form, 8);  // 0.5 rad
    *GetParam().angle = 1;
    (form.*GetParam().button)->click();
    EXPECT_EQ(*GetParam().angle, 1 + GetParam().sign * 0.5L);
    EXPECT_EQ(DeltaTheta, 0);
    EXPECT_EQ(DeltaPsi, 0);
    EXPECT_EQ(DeltaPhi, 0);
}

// The spiral turns by the button's increment together with any spin still
// pending, as the spiral picture itself turns it; only the button's own
// increment is used up.
TEST_P(AngleButtonTest, TurnsTheSpiralByTheIncrementsAndClearsOnlyItsOwn) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Spiral1Click();
    const ViewArrays before = ViewPoints();
    const Extended spin = 0.125L;
    // Gives the two other angles a pending spin, so that the click turns the spiral about three
    // angles at once.
    for (Extended* other : {&DeltaTheta, &DeltaPsi, &DeltaPhi}) {
        if (other != GetParam().increment)
            *other = spin;
    }
    (form.*GetParam().button)->click();
    const ViewArrays turned = ViewPoints();
    EXPECT_EQ(*GetParam().increment, 0);
    // The spiral's turn goes into the View arrays; the absolute angle stays at zero.
    EXPECT_EQ(*GetParam().angle, 0);

    // The same drawing done directly from the same start.
    RestoreViewPoints(before);
    *GetParam().increment = GetParam().sign * form.AngleStep;
    // The direct drawing has the window's own measurements, the same starting points and the same
    // three increments, so it must arrive at the same points.
    InMemoryCanvas canvas(form.OuterWidth(), form.PanTop());
    PictureArea area{canvas, form.OuterWidth(), form.PanTop(), false};
    DrawSpiral(area);
    EXPECT_TRUE(Same(ViewPoints(), turned));
    // Without this check, the comparison above would also pass if neither drawing had turned
    // anything.
    EXPECT_FALSE(Same(turned, before));
    for (Extended* other : {&DeltaTheta, &DeltaPsi, &DeltaPhi}) {
        if (other != GetParam().increment) {
            EXPECT_EQ(*other, spin);
        }
    }
}

// The signs are not uniform: DaoTeta and DaoPsi lower their angles, while DaoPhi raises its own
// and DaoPhi1 lowers it.
INSTANTIATE_TEST_SUITE_P(
    Buttons, AngleButtonTest,
    ::testing::Values(AngleButtonCase{"DaoTeta", &TMainForm::DaoTeta, &Theta, &DeltaTheta, -1},
                      AngleButtonCase{"DaoTeta1", &TMainForm::DaoTeta1, &Theta, &DeltaTheta, +1},
                      AngleButtonCase{"DaoPsi", &TMainForm::DaoPsi, &Psi, &DeltaPsi, -1},
                      AngleButtonCase{"DaoPsi1", &TMainForm::DaoPsi1, &Psi, &DeltaPsi, +1},
                      AngleButtonCase{"DaoPhi", &TMainForm::DaoPhi, &Phi, &DeltaPhi, +1},
                      AngleButtonCase{"DaoPhi1", &TMainForm::DaoPhi1, &Phi, &DeltaPhi, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Theta starts at zero, so adding the step loses nothing to rounding and an exact comparison
// holds.
TEST_F(ViewControlsTest, DaoTeta1RaisesThetaByExactlyOneAngleStep) {
    TMainForm& form = OpenWindowWithTestModel();
    form.DaoTeta1->click();
    EXPECT_EQ(Theta, 0.01L);
    EXPECT_EQ(DeltaTheta, 0);
}

TEST_F(ViewControlsTest, DaoStopClearsEveryIncrementAndEndsTheSpin) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Spiral1Click();
    DeltaTheta = 0.1L;
    DeltaPsi = 0.2L;
    DeltaPhi = 0.3L;
    form.DaoStop->click();
    EXPECT_EQ(DeltaTheta, 0);
    EXPECT_EQ(DeltaPsi, 0);
    EXPECT_EQ(DeltaPhi, 0);
    const ViewArrays still = ViewPoints();
    // One tick runs with the spin off and one with it on. The second is the telling one: the timer
    // would turn the spiral then, if an increment were left.
    form.TimerTimer();
    form.ShowSpinClick();
    form.TimerTimer();
    EXPECT_TRUE(Same(ViewPoints(), still));
}

// --- Shifts and the centre -------------------------------------------------------

struct ShiftCase {
    const char* name;
    void (TMainForm::*command)();
    Qt::Key key;
    Extended shiftX, shiftY;
};

class ShiftTest : public MainWindowFixture, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTest, MovesThePictureFivePixels) {
    TMainForm& form = OpenWindowWithTestModel();
    (form.*GetParam().command)();
    EXPECT_EQ(ShiftX, GetParam().shiftX);
    EXPECT_EQ(ShiftY, GetParam().shiftY);
}

// The Manager menu is hidden, yet its shortcuts work, whatever the track bar says.
TEST_P(ShiftTest, ShortcutMovesThePictureFivePixels) {
    TMainForm& form = OpenWindowWithTestModel();
    // Position 10 has the largest angle and zoom steps, yet the shift remains 5.
    MoveTrackBar(form, 10);
    // Qt delivers shortcuts to the active window, so it has to be activated before the key press.
    ActivateWindow();
    PressKey(&form, GetParam().key, Qt::ControlModifier);
    EXPECT_EQ(ShiftX, GetParam().shiftX);
    EXPECT_EQ(ShiftY, GetParam().shiftY);
}

// Screen y grows downwards, so Up is the negative shift.
INSTANTIATE_TEST_SUITE_P(
    Commands, ShiftTest,
    ::testing::Values(ShiftCase{"Left", &TMainForm::Left1Click, Qt::Key_Left, -5, 0},
                      ShiftCase{"Right", &TMainForm::Right1Click, Qt::Key_Right, 5, 0},
                      ShiftCase{"Up", &TMainForm::Up1Click, Qt::Key_Up, 0, -5},
                      ShiftCase{"Down", &TMainForm::Down1Click, Qt::Key_Down, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewControlsTest, MoveToCenterRestoresScaleAndShiftButKeepsTheOrientation) {
    TMainForm& form = OpenWindowWithTestModel();
    Scale = 33;
    ShiftX = 12;
    ShiftY = -7;
    Theta = 0.4L;
    form.MoveToCenter->trigger();
    EXPECT_EQ(Scale, 120);
    EXPECT_EQ(ShiftX, 0);
    EXPECT_EQ(ShiftY, 0);
    EXPECT_EQ(Theta, 0.4L);
}

// --- Menu toggles and the timer ------------------------------------------------------

TEST_F(ViewControlsTest, ShowNumbersOfPointsTogglesTheNumbersWithTheCheckMark) {
    TMainForm& form = OpenWindowWithTestModel();
    // copy() makes a deep copy, so redrawing the window cannot change the picture kept for
    // comparison.
    const QImage plain = form.PictureImage().copy();
    form.ShowNumbersOfPoints->trigger();
    EXPECT_TRUE(form.ShowNumbers);
    EXPECT_TRUE(form.ShowNumbersOfPoints->isChecked());
    EXPECT_NE(form.PictureImage(), plain);
    form.ShowNumbersOfPoints->trigger();
    EXPECT_FALSE(form.ShowNumbers);
    EXPECT_FALSE(form.ShowNumbersOfPoints->isChecked());
    EXPECT_EQ(form.PictureImage(), plain);
}

TEST_F(ViewControlsTest, ShowSpinTogglesTheSpinWithTheCheckMark) {
    TMainForm& form = OpenWindowWithTestModel();
    form.ShowSpin->trigger();
    EXPECT_TRUE(form.Spinning);
    EXPECT_TRUE(form.ShowSpin->isChecked());
    // A direct call bypasses the action's own toggling, so the handler has to set the check mark
    // to match the flag.
    form.ShowSpinClick();  // called directly, as well as from the menu
    EXPECT_FALSE(form.Spinning);
    EXPECT_FALSE(form.ShowSpin->isChecked());
}

TEST_F(ViewControlsTest, TimerTurnsTheSpiralOnlyWhileSpinning) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Spiral1Click();
    // The increment is pending from the start, so the first tick leaves the points still just
    // because the spin is off.
    DeltaPhi = 0.02L;
    const ViewArrays before = ViewPoints();
    form.TimerTimer();
    EXPECT_TRUE(Same(ViewPoints(), before));

    form.ShowSpin->trigger();
    form.TimerTimer();
    // Taken between two ticks. The points must move again after it, so a tick does not use the
    // increment up, unlike an angle button.
    const ViewArrays once = ViewPoints();
    EXPECT_FALSE(Same(once, before));
    form.TimerTimer();
    EXPECT_FALSE(Same(ViewPoints(), once));
}

// The taons are shown and no increment is set, so a tick repeats the same drawing. An equal image
// means that redrawing leaves no trace of the earlier picture.
TEST_F(ViewControlsTest, TimerRedrawsTheUnchangedTaonsWhileSpinning) {
    TMainForm& form = OpenWindowWithTestModel();
    form.ShowSpin->trigger();
    const QImage before = form.PictureImage().copy();
    const ViewArrays points = ViewPoints();
    form.TimerTimer();
    EXPECT_EQ(form.PictureImage(), before);
    EXPECT_TRUE(Same(ViewPoints(), points));
}

}  // namespace
}  // namespace quendrel::testing
