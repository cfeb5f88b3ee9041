// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Enter and Esc for Go. Qt gives default and cancel buttons their keys only
// inside dialogs, so the main window watches the keys itself: a key press that
// no control wanted travels up to the main window, and there Enter presses an
// enabled OK-kind Go (unless the focus is on another push button) and Esc
// presses an enabled Cancel-kind Go.
//
// Only keys that no control wanted reach the window, so the commentary memo
// keeps Enter for its line breaks. The key then moves the focus to Go, as a
// click would, so that a field being edited is left (and takes its value
// over) before the run starts.

#include <QObject>

namespace quendrel {

class TMainForm;

class GoKeyRoles final : public QObject {
  public:
    // Installs itself as an event filter of the window.
    explicit GoKeyRoles(TMainForm& form);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool PressesGo(int key, Qt::KeyboardModifiers modifiers) const;

    TMainForm& form_;
};

}  // namespace quendrel
