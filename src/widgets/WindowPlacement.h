// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Placing windows in the middle of the screen by their outer size (frame
// included), and beside the main window, wholly on the screen.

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

// The outer top-left corner of a window of the outer size beside the main
// window's outer frame, wholly on the screen: right of the main window where
// that fits, else left, below or above it; else in a corner of the screen
// off keepClear (the part of the main window it should not hide); else as
// near the right of the main window as the screen allows. A window larger
// than the screen goes to its top-left.
QPoint BesideTopLeft(const QRect& screen, const QRect& mainFrame, QSize outer,
                     const QRect& keepClear = {});

// The outer frame of a window of the outer size at BesideTopLeft; when that
// covers keepClear, the largest frame beside keepClear (left, right, above or
// below it, wholly on the screen) that is at least minimum in size: the window
// narrowed or lowered rather than over keepClear. When none is that large,
// BesideTopLeft's frame.
QRect BesideFrame(const QRect& screen, const QRect& mainFrame, QSize outer, const QRect& keepClear,
                  QSize minimum);

// Where the widget is on the screen.
QRect ScreenRect(const QWidget& widget);

// Moves (and where it is larger than the screen, shrinks) a window about to
// be shown to BesideFrame of the main window on the main window's screen,
// its frame reckoned as CentreOnScreen does, no smaller than its minimum size.
void PlaceBeside(QWidget& window, const QWidget& main, const QRect& keepClear = {});

}  // namespace quendrel
