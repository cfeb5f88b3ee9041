#include "app/WindowPlacement.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>

namespace quendrel {

namespace {

QMargins FrameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
}

// Floor division, so a window larger than the screen goes up and left alike.
int HalfOf(int value) {
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

}  // namespace

QSize ClientSizeFor(QSize outer, QMargins frame) {
    return {outer.width() - frame.left() - frame.right(),
            outer.height() - frame.top() - frame.bottom()};
}

QPoint CentredTopLeft(const QRect& screen, QSize outer) {
    return {screen.left() + HalfOf(screen.width() - outer.width()),
            screen.top() + HalfOf(screen.height() - outer.height())};
}

void ShowCentred(QWidget& window, QSize outer) {
    window.resize(outer);
    window.show();
    // The frame is known once the window manager has framed the window.
    QCoreApplication::processEvents();
    const QMargins frame = FrameOf(window);
    if (!frame.isNull()) {
        window.resize(ClientSizeFor(outer, frame));
    }
    if (const QScreen* screen = window.screen()) {
        window.move(CentredTopLeft(screen->geometry(), outer));
    }
}

}  // namespace quendrel
