// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConnectGuarded.h"

namespace quendrel::platform {

namespace {

// Runs its handler for the events of one type that reach the object it watches.
class GuardedEventFilter final : public QObject {
  public:
    // Making watched the QObject parent gives the filter its lifetime and lets eventFilter
    // recognise its object through parent().
    GuardedEventFilter(QObject* watched, QEvent::Type type, std::function<bool(QEvent&)> handler)
        : QObject(watched), type_(type), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != type_)
            return false;
        // Stays false when the handler throws, because Guarded catches the error before the
        // assignment; the event is then passed on as if unhandled.
        bool consumed = false;
        Guarded([&] { consumed = handler_(*event); });
        return consumed;
    }

  private:
    QEvent::Type type_;
    std::function<bool(QEvent&)> handler_;
};

}  // namespace

void ConnectGuardedEvent(QObject* watched, QEvent::Type type,
                         std::function<bool(QEvent&)> handler) {
    // Not a leak: the constructor hands the filter to watched, which deletes it.
    new GuardedEventFilter(watched, type, std::move(handler));
}

void ConnectGuardedEvent(QObject* watched, QEvent::Type type, std::function<void()> handler) {
    // The lambda needs a QEvent& argument, so this call resolves to the bool overload above and
    // does not recurse.
    ConnectGuardedEvent(watched, type, [handler = std::move(handler)](QEvent&) {
        handler();
        return false;
    });
}

}  // namespace quendrel::platform
