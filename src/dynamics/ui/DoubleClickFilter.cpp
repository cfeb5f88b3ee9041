/*
 * Runs a stored action whenever the widget that owns the filter gets a double click, with
 * whichever mouse button.
 */
#include "dynamics/ui/DoubleClickFilter.h"

#include <utility>

#include <QEvent>
#include <QWidget>

namespace quendrel {

DoubleClickFilter::DoubleClickFilter(QWidget& widget, std::function<void()> onDoubleClick)
    : QObject(&widget), onDoubleClick_(std::move(onDoubleClick)) {
    widget.installEventFilter(this);
}

bool DoubleClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::MouseButtonDblClick)
        onDoubleClick_();
    // The widget still gets the event.
    return false;
}

}  // namespace quendrel
