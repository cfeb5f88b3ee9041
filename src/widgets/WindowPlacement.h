// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Placing windows in the middle of the screen by their outer size (frame
// included).

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace quendrel {

// The client size that gives the outer size with the window system's frame.
QSize ClientSizeFor(QSize outer, QMargins frame);

// The outer top-left corner that centres a window of the outer size on the
// screen: (screen - outer) / 2 in each direction, rounded down.
QPoint CentredTopLeft(const QRect& screen, QSize outer);

// Moves a window that is about to be shown so that its outer frame is centred
// on its screen. Before a window manager has framed it, the frame of another
// framed window of the program stands in (one window manager frames them
// alike); without a window manager there is no frame. Once the window is
// shown and framed it is placed again with its own frame.
void CentreOnScreen(QWidget& window);

// Shows the window, then sizes its client so that the frame the window
// system reports brings it to the outer size, and centres it.
void ShowCentred(QWidget& window, QSize outer);

}  // namespace quendrel
