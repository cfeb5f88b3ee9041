#pragma once

// Showing the main window with a given outer size (frame included) in the
// middle of the screen.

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

// Shows the window, then sizes its client so that the frame the window
// system reports brings it to the outer size, and centres it.
void ShowCentred(QWidget& window, QSize outer);

}  // namespace quendrel
