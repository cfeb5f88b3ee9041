// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden Manager commands (Ctrl+arrows) and the menu's function keys work
// wherever the focus is in the main window. A line field or the memo would
// otherwise take Ctrl+Left and Ctrl+Right for moving by words, and Qt lets a
// focused control claim a key before the window's shortcuts see it. The
// editing and clipboard keys (Ctrl+A, C, V, X, Z) stay with the control.
// The menu's shortcuts work from the program's tool windows as well (the
// History, Energy and Stability and Modes windows), as a desktop program's
// menu keys do; a modal dialog keeps them waiting, and each command asks the
// activity table as it does from the menu.

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

#include "app/MainForm.h"
#include "platform/ConnectGuarded.h"

namespace quendrel {

namespace {

bool IsFunctionKey(const QKeySequence& shortcut) {
    if (shortcut.isEmpty())
        return false;
    const Qt::Key key = shortcut[0].key();
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

// Whether the key is a shortcut that wins over the focused control.
bool WindowShortcutWins(const TMainForm& form, const QKeyEvent& event) {
    const QKeySequence pressed(event.keyCombination());
    for (const QAction* action : form.findChildren<QAction*>()) {
        if (action->shortcut() != pressed)
            continue;
        if (action->menu() == nullptr && (action->associatedObjects().contains(form.Manager1) ||
                                          IsFunctionKey(action->shortcut()))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void TMainForm::ShareMenuShortcutsWithToolWindows() {
    for (QAction* action : findChildren<QAction*>()) {
        if (action->shortcut().isEmpty() || action->menu() != nullptr ||
            action->associatedObjects().contains(Manager1))
            continue;
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
}

// Every control that can take the focus hears the shortcut first (Qt asks it
// with a ShortcutOverride event); for the window's own shortcuts the answer
// is that the control does not want the key, so the shortcut runs.
void TMainForm::KeepWindowShortcutsOverFields() {
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        platform::ConnectGuardedEvent(control, QEvent::ShortcutOverride, [this](QEvent& event) {
            if (!WindowShortcutWins(*this, static_cast<const QKeyEvent&>(event)))
                return false;
            event.ignore();
            return true;
        });
    }
}

}  // namespace quendrel
