#pragma once

// Connects a control's signal to a handler of the main window that runs
// through the error-box wrapper, so that no error crosses Qt's event loop.

#include <QObject>

#include "app/MainForm.h"
#include "platform/Platform.h"

namespace quendrel {

template <typename Sender, typename Signal>
void ConnectGuarded(TMainForm& form, Sender* sender, Signal signal, void (TMainForm::*handler)()) {
    QObject::connect(sender, signal, &form, [&form, handler] {
        platform::Guarded([&form, handler] { (form.*handler)(); });
    });
}

}  // namespace quendrel
