// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/GoKeyRoles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "app/MainForm.h"
#include "platform/Platform.h"

namespace quendrel {

namespace {

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The focus rests on a push button other than Go, which would take Enter itself.
bool FocusOnOtherPushButton(const QPushButton* go) {
    const auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    return focused != nullptr && focused != go;
}

}  // namespace

GoKeyRoles::GoKeyRoles(TMainForm& form) : QObject(&form), form_(form) {
    form.installEventFilter(this);
}

bool GoKeyRoles::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &form_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!PressesGo(key->key(), key->modifiers()))
        return false;
    // The key works like a click on Go. A value typed into a field (EditDT)
    // is taken over first; when its text is no number nothing starts.
    bool taken = false;
    platform::Guarded([this, &taken] { taken = form_.TakeOverTypedValues(); });
    if (!taken)
        return true;
    form_.Go->setFocus(Qt::OtherFocusReason);
    form_.Go->click();
    return true;
}

bool GoKeyRoles::PressesGo(int key, Qt::KeyboardModifiers modifiers) const {
    // As in a dialog, only the bare key presses the button.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!form_.Go->isEnabled() || form_.Go->isHidden())
        return false;
    if (form_.GoIsCancelKind)
        return key == Qt::Key_Escape;
    return IsEnter(key) && !FocusOnOtherPushButton(form_.Go);
}

}  // namespace quendrel
