// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Placing components at fixed pixel positions inside their parent, as the
// program's windows are laid out.

#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace quendrel::platform {

// Left, top, width and height in pixels inside the parent.
struct Place {
    int left, top, width, height;
};

template <typename Widget>
Widget* PlaceNew(QWidget* parent, Place place) {
    auto* widget = new Widget(parent);
    widget->setGeometry(place.left, place.top, place.width, place.height);
    return widget;
}

// A caption sized to its text with its top-left corner at (left, top).
inline QLabel* NewCaption(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

inline QLabel* NewCaption(QWidget* parent, const QString& text, int left, int top,
                          const QFont& font) {
    QLabel* label = NewCaption(parent, text, left, top);
    label->setFont(font);
    label->adjustSize();
    return label;
}

}  // namespace quendrel::platform
