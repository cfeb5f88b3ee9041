// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/FieldUndoKeys.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QWidget>

namespace quendrel {

namespace {

bool IsUndoKey(const QKeyEvent& key) {
    return key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
}

bool IsRedoKey(const QKeyEvent& key) {
    return key.keyCombination() ==
               QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
           key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// Whether the field has typing to undo (or redo). A spin box hands the keys
// to its line field itself, past the field's filters: it is watched as the
// field is.
bool HasTyping(QObject* field, bool redo) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        field = spin->findChild<QLineEdit*>();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return redo ? line->isRedoAvailable() : line->isUndoAvailable();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        return redo ? memo->document()->isRedoAvailable() : memo->document()->isUndoAvailable();
    }
    return false;
}

class FieldUndoKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    // A field claims these keys before the window's shortcuts see them; it
    // keeps that claim only while it has typing for them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool undo = IsUndoKey(key), redo = IsRedoKey(key);
        if ((!undo && !redo) || HasTyping(watched, redo))
            return false;
        event->ignore();
        return true;
    }
};

}  // namespace

void LeaveUndoKeysToFieldsWithTyping(QWidget& window) {
    auto* filter = new FieldUndoKeys(&window);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(filter);
    for (QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
        memo->installEventFilter(filter);
    for (QAbstractSpinBox* spin : window.findChildren<QAbstractSpinBox*>())
        spin->installEventFilter(filter);
}

}  // namespace quendrel
