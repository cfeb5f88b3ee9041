// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A field drawn on a ground of the program's own colour keeps text of the
// program's own colour too: the desktop's palette (a dark theme's white text)
// would otherwise write on it unreadably. Both colours hold in every colour
// group, so the field looks the same in a window in the front or behind.

#include <QColor>

class QWidget;

namespace quendrel {

// The field's ground (its base) and its text.
void SetFieldColours(QWidget& field, const QColor& ground, const QColor& text = QColor(0, 0, 0));

// A caption written on a ground of the program's own (a check box on its
// coloured strip): the ground behind it and its text while it is enabled; a
// disabled caption keeps the style's look.
void SetCaptionColours(QWidget& caption, const QColor& ground, const QColor& text);

}  // namespace quendrel
