// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/RunFaces.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "app/MainForm.h"
#include "widgets/CircleShape.h"

namespace quendrel {

namespace {

void LightLamps(TMainForm& form, const QColor& red, const QColor& lime) {
    form.ShapeRed->SetBrushColor(red);
    form.ShapeLime->SetBrushColor(lime);
}

}  // namespace

// Caption, icon and GoIsCancelKind change together here, because GoKeyRoles reads the flag to
// decide whether Enter or Esc presses the button.
void ShowGoKind(TMainForm& form, bool cancelKind) {
    form.GoIsCancelKind = cancelKind;
    form.Go->setText(cancelKind ? "Stop" : "Go");
    const auto glyph = cancelKind ? QStyle::SP_DialogCancelButton : QStyle::SP_DialogOkButton;
    form.Go->setIcon(form.Go->style()->standardIcon(glyph, nullptr, form.Go));
}

// StartRun calls this before the run begins. The red lamp turns bright and the lime one dark;
// ShowStoppedFace swaps them back.
void ShowRunningFace(TMainForm& form) {
    ShowGoKind(form, true);
    LightLamps(form, QColor(255, 0, 0), QColor(0, 128, 0));
}

void ShowStoppedFace(TMainForm& form) {
    ShowGoKind(form, false);
    LightLamps(form, QColor(128, 0, 0), QColor(0, 255, 0));
}

// Only the enabled looks take the colour: a disabled button keeps the
// style's grey caption and so looks disabled.
void SetCaptionColor(QWidget& button, const QColor& color) {
    // Works on a copy of the button's own palette, so its other colour roles are kept and the
    // change takes effect only with setPalette.
    QPalette palette = button.palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, color);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    button.setPalette(palette);
}

}  // namespace quendrel
