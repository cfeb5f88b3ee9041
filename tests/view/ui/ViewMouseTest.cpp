// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging on the picture area: the left and middle buttons turn about phi
// and theta, the right button turns about psi and zooms.

#include <array>

#include <QAction>
#include <QSlider>
#include <QToolButton>

#include "support/SamePoints.h"
#include "support/ui/MainWindowFixture.h"
#include "widgets/PictureView.h"

namespace quendrel::testing {
namespace {

struct DragCase {
    const char* name;
    Qt::MouseButton button;
    QPoint down, up;
    Extended theta, psi, phi, scale;
};

// Steps of track bar position 8 (angle 0.5, zoom 20) keep the arithmetic exact.
class DragTest : public MainWindowFixture, public ::testing::WithParamInterface<DragCase> {
  protected:
    TMainForm& OpenWindowForDrags() {
        TMainForm& form = OpenWindowWithTestModel();
        form.TrackBar->setValue(8);
        return form;
    }
    static void ExpectNoIncrements() {
        EXPECT_EQ(DeltaTheta, 0);
        EXPECT_EQ(DeltaPsi, 0);
        EXPECT_EQ(DeltaPhi, 0);
    }
};

TEST_P(DragTest, TurnsTheTaonsOnceAndUsesTheIncrementsUp) {
    TMainForm& form = OpenWindowForDrags();
    const DragCase& drag = GetParam();
    form.FormMouseDown(drag.button, drag.down.x(), drag.down.y());
    form.FormMouseUp(drag.button, drag.up.x(), drag.up.y());
    EXPECT_EQ(Theta, drag.theta);
    EXPECT_EQ(Psi, drag.psi);
    EXPECT_EQ(Phi, drag.phi);
    EXPECT_EQ(Scale, drag.scale);
    ExpectNoIncrements();
}

// The same through real mouse events on the picture area.
TEST_P(DragTest, WorksThroughThePictureArea) {
    TMainForm& form = OpenWindowForDrags();
    const DragCase& drag = GetParam();
    PressMouse(form.Picture, drag.button, drag.down);
    ReleaseMouse(form.Picture, drag.button, drag.up);
    EXPECT_EQ(Theta, drag.theta);
    EXPECT_EQ(Psi, drag.psi);
    EXPECT_EQ(Phi, drag.phi);
    EXPECT_EQ(Scale, drag.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    ::testing::Values(
        // dragging right lowers phi, dragging down raises theta
        DragCase{"LeftRightDown", Qt::LeftButton, {100, 100}, {110, 96}, -2, 0, -5, 120},
        DragCase{"MiddleAsLeft", Qt::MiddleButton, {50, 60}, {44, 61}, 0.5L, 0, 3, 120},
        // dragging right lowers psi, dragging up enlarges
        DragCase{"RightLeftUp", Qt::RightButton, {100, 100}, {94, 97}, 0, 3, 0, 180},
        DragCase{"RightDownShrinksToZero", Qt::RightButton, {10, 10}, {10, 16}, 0, 0, 0, 0},
        DragCase{"RightDownMirrors", Qt::RightButton, {10, 10}, {12, 17}, 0, -1, 0, -20},
        DragCase{"ClickWithoutMove", Qt::LeftButton, {70, 80}, {70, 80}, 0, 0, 0, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, PressPointsAreKeptPerButton) {
    TMainForm& form = OpenWindowForDrags();
    form.FormMouseDown(Qt::RightButton, 5, 6);
    form.FormMouseDown(Qt::MiddleButton, 7, 8);
    EXPECT_EQ(form.RightDownX, 5);
    EXPECT_EQ(form.RightDownY, 6);
    EXPECT_EQ(form.LeftDownX, 7);
    EXPECT_EQ(form.LeftDownY, 8);
    // A left release measures from the middle button's press point.
    form.FormMouseUp(Qt::LeftButton, 9, 8);
    EXPECT_EQ(Phi, -1);
}

TEST_F(DragTest, DragWithoutSpinTurnsTheSpiralOnce) {
    TMainForm& form = OpenWindowForDrags();
    form.Spiral1Click();
    const auto before = ViewX;
    form.FormMouseDown(Qt::LeftButton, 0, 0);
    form.FormMouseUp(Qt::LeftButton, 4, 2);
    EXPECT_FALSE(SamePoints(ViewX, before));
    EXPECT_EQ(Phi, 0);
    EXPECT_EQ(Theta, 0);
    ExpectNoIncrements();
}

TEST_F(DragTest, DragWithSpinLeavesTheSpiralSpinning) {
    TMainForm& form = OpenWindowForDrags();
    form.Spiral1Click();
    form.ShowSpin->trigger();
    form.FormMouseDown(Qt::LeftButton, 0, 0);
    form.FormMouseUp(Qt::LeftButton, 4, 2);
    EXPECT_EQ(DeltaPhi, -2);
    EXPECT_EQ(DeltaTheta, 1);
    form.FormMouseDown(Qt::RightButton, 0, 0);
    form.FormMouseUp(Qt::RightButton, 2, 0);
    EXPECT_EQ(DeltaPsi, -1);

    // A click without movement keeps the spin and turns the spiral once more.
    const auto before = ViewX;
    form.FormMouseDown(Qt::LeftButton, 3, 3);
    form.FormMouseUp(Qt::LeftButton, 3, 3);
    EXPECT_FALSE(SamePoints(ViewX, before));
    EXPECT_EQ(DeltaPhi, -2);
    EXPECT_EQ(DeltaTheta, 1);
    EXPECT_EQ(DeltaPsi, -1);

    // An angle button stops the spin about its own angle only.
    form.DaoPhi->click();
    EXPECT_EQ(DeltaPhi, 0);
    EXPECT_EQ(DeltaTheta, 1);
}

}  // namespace
}  // namespace quendrel::testing
