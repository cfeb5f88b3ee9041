// SPDX-License-Identifier: GPL-3.0-or-later
// The view controls of the main window: the speed buttons, the track bar, the
// View menu, the hidden Manager shortcuts and the timer. Each ends with a
// drawing of the picture shown.

#include <algorithm>
#include <array>

#include <QAction>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "app/MainForm.h"
#include "model/PictureState.h"
#include "platform/ConnectGuarded.h"
#include "session/EngineView.h"
#include "view/ui/PointPicking.h"
#include "widgets/PictureView.h"

namespace quendrel {

namespace {

// One angle step: the spiral turns by the increment (and so by the other
// pending increments too), the taon picture by its absolute angle. The
// increment is used up either way.
void TurnByStep(TMainForm& form, Extended& angle, Extended& increment, int sign) {
    increment = increment + static_cast<Extended>(sign) * form.AngleStep;
    if (engine::SpiralMode) {
        form.DrawSpiral();
    } else {
        angle = angle + increment;
        form.DrawTaons();
    }
    increment = 0;
}

struct StepsOfPosition {
    Extended angleStep;
    Extended zoomStep;
};

// Track bar positions 0..10.
constexpr std::array<StepsOfPosition, 11> kStepsOfPosition{{
    {0.0005L, 0.5L},
    {0.001L, 1.0L},
    {0.002L, 2.0L},
    {0.003L, 3.0L},
    {0.005L, 5.0L},
    {0.01L, 7.0L},
    {0.05L, 10.0L},
    {0.1L, 15.0L},
    {0.5L, 20.0L},
    {1.0L, 30.0L},
    {2.0L, 50.0L},
}};

void ShiftBy(TMainForm& form, Extended& shift, int direction) {
    shift = shift + static_cast<Extended>(direction) * form.MoveStep;
    form.Face->Changed(shown::Picture);
}

// A menu command's check mark follows the window's flag; a checkable action
// may already have turned its own mark over before the handler runs.
void ToggleWithMark(bool& flag, QAction& command) {
    flag = !flag;
    command.setChecked(flag);
}

}  // namespace

void TMainForm::DaoTetaClick() {
    TurnByStep(*this, Theta, DeltaTheta, -1);
}
void TMainForm::DaoTeta1Click() {
    TurnByStep(*this, Theta, DeltaTheta, +1);
}
void TMainForm::DaoPsiClick() {
    TurnByStep(*this, Psi, DeltaPsi, -1);
}
void TMainForm::DaoPsi1Click() {
    TurnByStep(*this, Psi, DeltaPsi, +1);
}
void TMainForm::DaoPhiClick() {
    TurnByStep(*this, Phi, DeltaPhi, +1);
}
void TMainForm::DaoPhi1Click() {
    TurnByStep(*this, Phi, DeltaPhi, -1);
}

void TMainForm::DaoStopClick() {
    DeltaPsi = 0;
    DeltaTheta = 0;
    DeltaPhi = 0;
    Face->Changed(shown::Picture);
}

void TMainForm::DaoForvardClick() {
    Scale = Scale + 3 * ZoomStep;
    Face->Changed(shown::Picture);
}

// Zooming out steps down by three zoom units while that leaves at least six
// of them, and divides below that: by the zoom unit, but at least by 2, so
// that a unit of 1 or less never keeps or enlarges the picture.
void TMainForm::DaoBackClick() {
    if (Scale >= 9 * ZoomStep)
        Scale = Scale - 3 * ZoomStep;
    else
        Scale = Scale / std::max<Extended>(ZoomStep, 2);
    Face->Changed(shown::Picture);
}

// Nothing is redrawn: the steps only matter for the next turn or zoom.
void TMainForm::TrackBarChange() {
    const int position = TrackBar->value();
    if (position < 0 || position >= static_cast<int>(kStepsOfPosition.size()))
        return;
    AngleStep = kStepsOfPosition[position].angleStep;
    ZoomStep = kStepsOfPosition[position].zoomStep;
}

void TMainForm::ShowSpinClick() {
    ToggleWithMark(Spinning, *ShowSpin);
}

void TMainForm::ShowNumbersOfPointsClick() {
    ToggleWithMark(ShowNumbers, *ShowNumbersOfPoints);
    Face->Changed(shown::Picture);
}

void TMainForm::MoveToCenterClick() {
    Scale = 120;
    ShiftX = 0;
    ShiftY = 0;
    Face->Changed(shown::Picture);
}

void TMainForm::Left1Click() {
    ShiftBy(*this, ShiftX, -1);
}
void TMainForm::Right1Click() {
    ShiftBy(*this, ShiftX, +1);
}
void TMainForm::Up1Click() {
    ShiftBy(*this, ShiftY, -1);
}
void TMainForm::Down1Click() {
    ShiftBy(*this, ShiftY, +1);
}

void TMainForm::TimerTimer() {
    if (Spinning)
        Face->Changed(shown::Picture);
}

void TMainForm::ConnectViewControls() {
    Picker = new PointPicker(*this);
    Picture->installEventFilter(Picker);
    const std::array<std::pair<QToolButton*, void (TMainForm::*)()>, 9> buttons{{
        {DaoTeta, &TMainForm::DaoTetaClick},
        {DaoTeta1, &TMainForm::DaoTeta1Click},
        {DaoPsi, &TMainForm::DaoPsiClick},
        {DaoPsi1, &TMainForm::DaoPsi1Click},
        {DaoPhi, &TMainForm::DaoPhiClick},
        {DaoPhi1, &TMainForm::DaoPhi1Click},
        {DaoStop, &TMainForm::DaoStopClick},
        {DaoForvard, &TMainForm::DaoForvardClick},
        {DaoBack, &TMainForm::DaoBackClick},
    }};
    for (const auto& [button, handler] : buttons)
        platform::ConnectGuarded(button, &QToolButton::clicked, this, handler);
    platform::ConnectGuarded(TrackBar, &QSlider::valueChanged, this, &TMainForm::TrackBarChange);
    platform::ConnectGuarded(Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);
    ShowSpin->setCheckable(true);
    ShowNumbersOfPoints->setCheckable(true);
}

}  // namespace quendrel
