// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureView.h"

#include <QPainter>

namespace quendrel {

PictureView::PictureView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    // The area is a drawing surface, not a control: clicks never take the focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::Present() {
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, image_);
}

}  // namespace quendrel
