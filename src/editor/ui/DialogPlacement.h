#pragma once

// Placing the editor's components at fixed pixel positions of its client area.

#include <QLabel>
#include <QString>
#include <QWidget>

namespace quendrel::editor_ui {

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
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace quendrel::editor_ui
