// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way every handler of the program's windows is wired: to a signal
// of a control, or to an event of an object (a double click on a label, the
// focus leaving a field, an expose of a window). Either way the handler runs
// through Guarded, so an error it throws reaches the error box and never
// crosses Qt's event loop.

#include <functional>
#include <utility>

#include <QEvent>
#include <QObject>

#include "platform/Platform.h"

namespace quendrel::platform {

// Signal of sender -> receiver's member handler. The signal's arguments are
// not passed on.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)()) {
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        Guarded([receiver, handler] { (receiver->*handler)(); });
    });
}

// Signal of sender -> a handler that lives as long as context.
template <typename Sender, typename Signal>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, QObject* context,
                                       std::function<void()> handler) {
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)] { Guarded(handler); });
}

// Events of one type reaching watched -> handler, which sees the event. The
// event goes on to watched unless the handler returns true (consumed).
// The filter belongs to watched and ends with it.
void ConnectGuardedEvent(QObject* watched, QEvent::Type type, std::function<bool(QEvent&)> handler);

// The same for a handler that has no use for the event and never consumes it.
void ConnectGuardedEvent(QObject* watched, QEvent::Type type, std::function<void()> handler);

}  // namespace quendrel::platform
