// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keys and mouse buttons for the window tests, delivered the way Qt delivers
// them to widgets: a key goes to the widget and travels up to its parents
// while none accepts it (a key sent this way is offered to the shortcuts
// first), and a mouse button goes to the widget under it.

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace quendrel::testing {

inline QString TextOfKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Escape:
            return QString(QChar(0x1b));
        default:
            return {};
    }
}

inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, TextOfKey(key));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, TextOfKey(key));
    QApplication::sendEvent(widget, &release);
}

inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void PressMouse(QWidget* widget, Qt::MouseButton button, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonPress, button, at);
}

inline void ReleaseMouse(QWidget* widget, Qt::MouseButton button, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonRelease, button, at);
}

inline void DoubleClick(QWidget* widget, QPoint at = {1, 1}) {
    PressMouse(widget, Qt::LeftButton, at);
    ReleaseMouse(widget, Qt::LeftButton, at);
    SendMouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    ReleaseMouse(widget, Qt::LeftButton, at);
}

// Processes messages until the condition holds or five seconds have passed.
inline bool WaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace quendrel::testing
