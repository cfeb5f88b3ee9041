// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CircleShape.h"

#include <algorithm>

#include <QPainter>

namespace quendrel {

// Holds one brush colour and paints the lamp from it, asking for a repaint when a new colour
// differs.
CircleShape::CircleShape(const QColor& brush, QWidget* parent) : QWidget(parent), brush_(brush) {}

void CircleShape::SetBrushColor(const QColor& brush) {
    if (brush == brush_) {
        return;
    }
    brush_ = brush;
    update();
}

void CircleShape::paintEvent(QPaintEvent*) {
    // One pixel is left for the pen: 20 by 30 gives diameter 19, drawn from 0.5 to 19.5 across.
    const int diameter = std::min(width(), height()) - 1;
    if (diameter <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(brush_);
    painter.drawEllipse(QRectF((width() - 1 - diameter) / 2.0 + 0.5,
                               (height() - 1 - diameter) / 2.0 + 0.5, diameter, diameter));
}

}  // namespace quendrel
