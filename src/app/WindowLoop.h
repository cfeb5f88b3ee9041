// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A loop of the window's own (a run, a relaxation) that processes the
// window's messages between its slices of work. A close asked for meanwhile
// cannot end the loop from inside: it is held back, the loop looks at
// TMainForm::CloseAfterRun and ends, and the close is carried out once the
// last loop has returned.

#include <QMetaObject>

#include "app/MainForm.h"

namespace quendrel {

// Counts a loop under way for the lifetime of the call, however it ends.
class WindowLoop {
  public:
    explicit WindowLoop(TMainForm& form) : form_(form) { ++form_.ActiveRunLoops; }
    ~WindowLoop() {
        if (--form_.ActiveRunLoops == 0 && form_.CloseAfterRun)
            QMetaObject::invokeMethod(&form_, &QWidget::close, Qt::QueuedConnection);
    }
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

  private:
    TMainForm& form_;
};

}  // namespace quendrel
