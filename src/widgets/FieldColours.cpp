// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FieldColours.h"

#include <QPalette>
#include <QWidget>

namespace quendrel {

// Recolours a widget by changing a copy of its palette and setting it back, so roles not named
// here keep their colours.
void SetFieldColours(QWidget& field, const QColor& ground, const QColor& text) {
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::Text, text);
    field.setPalette(palette);
}

void SetCaptionColours(QWidget& caption, const QColor& ground, const QColor& text) {
    QPalette palette = caption.palette();
    // An invalid ground leaves the background and its filling as they were; an invalid text colour
    // likewise keeps the present one.
    if (ground.isValid()) {
        palette.setColor(caption.backgroundRole(), ground);
        caption.setAutoFillBackground(true);
    }
    if (text.isValid()) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::WindowText, text);
    }
    caption.setPalette(palette);
}

}  // namespace quendrel
