// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowPlacement.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace quendrel {

namespace {

// A window manager frames a window it has just been asked to map within a
// second: its frame is looked at every 50 ms for that long.
constexpr int kFrameCheckMilliseconds = 50;
// 20 checks of 50 ms make the one second.
constexpr int kFrameChecks = 20;

// The margins are the gaps between the outer and client rectangles: a client at (108, 130) in a
// frame at (100, 100) has left 8 and top 30. They are null while no frame is known.
QMargins FrameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
}

// The frame this window has or, before it is framed, the frame another shown
// window of the program has.
QMargins ExpectedFrameOf(const QWidget& window) {
    const QMargins own = FrameOf(window);
    // A visible window's own margins count even when null, so a window shown without a frame
    // borrows none.
    if (!own.isNull() || window.isVisible())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible()) {
            const QMargins frame = FrameOf(*other);
            if (!frame.isNull())
                return frame;
        }
    }
    return {};
}

void MoveCentred(QWidget& window, QMargins frame) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    // A 400 by 300 client with margins of 8 at the sides and bottom and 30 on top is centred as
    // 416 by 338.
    const QSize outer = window.size().grownBy(frame);
    // move() places the corner of the frame.
    window.move(CentredTopLeft(screen->geometry(), outer));
}

// Floor division, so a window larger than the screen goes up and left alike.
int HalfOf(int value) {
    // For -5 this gives -3, where plain division would give -2.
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

// Placed again while the window manager frames the shown window, whenever its
// frame is not where the frame it has now should be, for as long as framing
// may take.
void FollowFrame(QWidget& window, int checksLeft) {
    // The window is the timer's context object, so the callback does not run once the window is
    // destroyed and its reference stays valid.
    QTimer::singleShot(kFrameCheckMilliseconds, &window, [&window, checksLeft] {
        // Hiding the window ends the chain of checks.
        if (!window.isVisible())
            return;
        const QScreen* screen = window.screen();
        // The window is moved just when its corner is off, so a rightly placed one is left alone
        // while the checks go on.
        if (screen != nullptr &&
            window.frameGeometry().topLeft() !=
                CentredTopLeft(screen->geometry(), window.frameGeometry().size())) {
            MoveCentred(window, FrameOf(window));
        }
        if (checksLeft > 1)
            FollowFrame(window, checksLeft - 1);
    });
}

void CentreOnScreen(QWidget& window) {
    MoveCentred(window, ExpectedFrameOf(window));
    // A window already visible was placed with its own frame and needs no following.
    if (!window.isVisible())
        FollowFrame(window, kFrameChecks);
}

QPoint BesideTopLeft(const QRect& screen, const QRect& mainFrame, QSize outer,
                     const QRect& keepClear) {
    const auto within = [&screen, outer](QPoint corner) {
        return screen.contains(QRect(corner, outer));
    };
    // Along the main window's side, slid to stay on the screen.
    const auto clampedY = [&](int y) {
        // std::clamp needs an upper bound not below the lower one; the max ensures it and sends a
        // window taller than the screen to the top edge.
        return std::clamp(y, screen.top(),
                          std::max(screen.top(), screen.bottom() + 1 - outer.height()));
    };
    const auto clampedX = [&](int x) {
        return std::clamp(x, screen.left(),
                          std::max(screen.left(), screen.right() + 1 - outer.width()));
    };
    // In order of preference. QRect::right() and bottom() are the last pixels inside, hence the +
    // 1 for the first one outside.
    const QPoint sides[] = {
        {mainFrame.right() + 1, clampedY(mainFrame.top())},
        {mainFrame.left() - outer.width(), clampedY(mainFrame.top())},
        {clampedX(mainFrame.left()), mainFrame.bottom() + 1},
        {clampedX(mainFrame.left()), mainFrame.top() - outer.height()},
    };
    for (QPoint corner : sides) {
        if (within(corner))
            return corner;
    }
    const int right = screen.right() + 1 - outer.width();
    const int bottom = screen.bottom() + 1 - outer.height();
    // Reached when no side has room, so a corner place may cover the main window but not
    // keepClear.
    if (!keepClear.isEmpty()) {
        const QPoint corners[] = {{right, bottom},
                                  {screen.left(), bottom},
                                  {right, screen.top()},
                                  {screen.left(), screen.top()}};
        for (QPoint corner : corners) {
            if (within(corner) && !QRect(corner, outer).intersects(keepClear))
                return corner;
        }
    }
    return {clampedX(mainFrame.right() + 1), clampedY(mainFrame.top())};
}

QRect ScreenRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

QRect BesideFrame(const QRect& screen, const QRect& mainFrame, QSize outer, const QRect& keepClear,
                  QSize minimum) {
    const QRect beside(BesideTopLeft(screen, mainFrame, outer, keepClear), outer);
    // Without a keepClear, or when it is not touched, the full size stays and nothing is narrowed.
    if (keepClear.isEmpty() || !beside.intersects(keepClear))
        return beside;
    const int top = std::clamp(mainFrame.top(), screen.top(),
                               std::max(screen.top(), screen.bottom() + 1 - outer.height()));
    const int left = std::clamp(mainFrame.left(), screen.left(),
                                std::max(screen.left(), screen.right() + 1 - outer.width()));
    const int height = std::min(outer.height(), screen.height());
    const int width = std::min(outer.width(), screen.width());
    // Rooms are counted in pixels between keepClear and the screen's edge: keepClear.left() 400 on
    // a screen starting at 0 leaves columns 0 to 399, so 400.
    const int leftRoom = keepClear.left() - screen.left();
    const int rightRoom = screen.right() - keepClear.right();
    const int aboveRoom = keepClear.top() - screen.top();
    const int belowRoom = screen.bottom() - keepClear.bottom();
    const QRect sides[] = {
        {screen.left(), top, std::min(width, leftRoom), height},
        {screen.right() + 1 - std::min(width, rightRoom), top, std::min(width, rightRoom), height},
        {left, screen.top(), width, std::min(height, aboveRoom)},
        {left, screen.bottom() + 1 - std::min(height, belowRoom), width,
         std::min(height, belowRoom)},
    };
    const QRect* best = nullptr;
    const auto area = [](const QRect& r) { return qint64{r.width()} * r.height(); };
    // The strict comparison keeps the earlier side on equal areas, in the order left, right,
    // above, below.
    for (const QRect& side : sides) {
        if (side.width() >= minimum.width() && side.height() >= minimum.height() &&
            (best == nullptr || area(side) > area(*best)))
            best = &side;
    }
    return best != nullptr ? *best : beside;
}

void PlaceBeside(QWidget& window, const QWidget& main, const QRect& keepClear) {
    const QScreen* screen = main.screen();
    if (screen == nullptr)
        return;
    // The available area leaves out task bars and the like, whereas centring uses the whole
    // screen.
    const QRect available = screen->availableGeometry();
    const QMargins frame = ExpectedFrameOf(window);
    const QSize outer = window.size().grownBy(frame).boundedTo(available.size());
    // BesideFrame compares outer sizes, so the frame is added to the larger of the hinted and the
    // set minimum.
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize()).grownBy(frame);
    const QRect placed = BesideFrame(available, main.frameGeometry(), outer, keepClear, minimum);
    // The size changes before the move, and just when BesideFrame or the screen limit altered it.
    if (placed.size() != window.size().grownBy(frame))
        window.resize(ClientSizeFor(placed.size(), frame));
    window.move(placed.topLeft());
}

void ShowCentred(QWidget& window, QSize outer) {
    // The client first takes the whole outer size; once the frame is known it shrinks by the
    // margins, so 800 by 600 with 8 at each side becomes 784 wide.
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
