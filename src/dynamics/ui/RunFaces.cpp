// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/RunFaces.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "app/CircleShape.h"
#include "app/MainForm.h"

namespace quendrel {

namespace {

// The built-in structures and the velocity reset are for a model at rest.
void EnableRestOnlyControls(TMainForm& form, bool enabled) {
    form.Images->setEnabled(enabled);
    form.Images->menuAction()->setEnabled(enabled);
    form.Null00->setEnabled(enabled);
}

void LightLamps(TMainForm& form, const QColor& red, const QColor& lime) {
    form.ShapeRed->SetBrushColor(red);
    form.ShapeLime->SetBrushColor(lime);
}

}  // namespace

void ShowGoKind(TMainForm& form, bool cancelKind) {
    form.GoIsCancelKind = cancelKind;
    form.Go->setText(cancelKind ? "Stop" : "Go");
    const auto glyph = cancelKind ? QStyle::SP_DialogCancelButton : QStyle::SP_DialogOkButton;
    form.Go->setIcon(form.Go->style()->standardIcon(glyph, nullptr, form.Go));
}

void ShowRunningFace(TMainForm& form) {
    ShowGoKind(form, true);
    LightLamps(form, QColor(255, 0, 0), QColor(0, 128, 0));
    EnableRestOnlyControls(form, false);
}

void ShowStoppedFace(TMainForm& form) {
    ShowGoKind(form, false);
    LightLamps(form, QColor(128, 0, 0), QColor(0, 255, 0));
    EnableRestOnlyControls(form, true);
}

// Only the enabled looks take the colour: a disabled button keeps the
// style's grey caption and so looks disabled.
void SetCaptionColor(QWidget& button, const QColor& color) {
    QPalette palette = button.palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, color);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    button.setPalette(palette);
}

}  // namespace quendrel
