/*
 * Paints the referenced image, which must outlive the view, at a bounded rate. A request paints at
 * once when a frame's time has passed, otherwise it waits on one timer that later requests share.
 * Painting clears the pending mark, so a timer that fires after another repaint does nothing.
 */
#include "app/PictureView.h"

#include <QPainter>
#include <QScreen>

namespace quendrel {

PictureView::PictureView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    // The area is a drawing surface, not a control: clicks never take the focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    latePresentation_.setSingleShot(true);
    connect(&latePresentation_, &QTimer::timeout, this, [this] {
        // A paint since then has shown the image already.
        if (presentationPending_)
            PaintNow();
    });
}

void PictureView::Present() {
    presentationPending_ = true;
    const qint64 frame = FrameMilliseconds();
    if (!sinceLastPresentation_.isValid() || sinceLastPresentation_.elapsed() >= frame) {
        PaintNow();
    } else if (!latePresentation_.isActive()) {
        latePresentation_.start(static_cast<int>(frame - sinceLastPresentation_.elapsed()));
    }
}

void PictureView::PaintNow() {
    latePresentation_.stop();
    sinceLastPresentation_.start();
    update();
}

// Rounded down to whole milliseconds: 60 Hz gives 16, 144 Hz gives 6. No screen, or a rate below
// 1, falls back to 16.
qint64 PictureView::FrameMilliseconds() const {
    const QScreen* shownOn = screen();
    const qreal framesPerSecond = shownOn != nullptr ? shownOn->refreshRate() : 0;
    return framesPerSecond >= 1 ? static_cast<qint64>(1000 / framesPerSecond) : 16;
}

void PictureView::paintEvent(QPaintEvent*) {
    presentationPending_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, image_);
}

}  // namespace quendrel
