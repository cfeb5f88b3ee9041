#pragma once

// Enter and Esc for Go. Qt gives default and cancel buttons their keys only
// inside dialogs, so the main window watches the keys itself: a key press that
// no control wanted travels up to the main window, and there Enter presses an
// enabled OK-kind Go (unless the focus is on another push button) and Esc
// presses an enabled Cancel-kind Go.
//
// Because only unwanted keys reach the window, an edit field sees Enter first
// (and finishes its editing) before the run starts, while the commentary memo
// keeps Enter for its line breaks.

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
