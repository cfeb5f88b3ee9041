#include "app/PictureView.h"

#include <exception>

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/Platform.h"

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
    // A paint under way shows the image when its handler returns.
    if (painting_) {
        return;
    }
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

qint64 PictureView::FrameMilliseconds() const {
    const QScreen* shownOn = screen();
    const qreal framesPerSecond = shownOn != nullptr ? shownOn->refreshRate() : 0;
    return framesPerSecond >= 1 ? static_cast<qint64>(1000 / framesPerSecond) : 16;
}

void PictureView::paintEvent(QPaintEvent*) {
    std::exception_ptr failure;
    if (!presentationPending_ && onPaint) {
        painting_ = true;
        try {
            onPaint();
        } catch (...) {
            failure = std::current_exception();
        }
        painting_ = false;
    }
    presentationPending_ = false;
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, image_);
    }
    if (failure) {
        ReportAfterPaint(failure);
    }
}

// A modal error box must not run inside a paint: it is shown once the paint
// is over.
void PictureView::ReportAfterPaint(std::exception_ptr failure) {
    QMetaObject::invokeMethod(
        this, [failure] { platform::Guarded([failure] { std::rethrow_exception(failure); }); },
        Qt::QueuedConnection);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) {
        const QPoint at = event->position().toPoint();
        platform::Guarded([&] { onMouseDown(event->button(), at.x(), at.y()); });
    }
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) {
        const QPoint at = event->position().toPoint();
        platform::Guarded([&] { onMouseUp(event->button(), at.x(), at.y()); });
    }
}

}  // namespace quendrel
