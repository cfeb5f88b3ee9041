// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/NumericKeyFilter.h"

#include <algorithm>

#include <QKeyEvent>
#include <QKeySequence>

#include "model/NumberText.h"

namespace quendrel {

namespace {

// Decides whether a key press may reach a numeric field. NumericFieldAcceptsKey first lets through
// backspace, keys without text and the standard editing shortcuts, then tests each character of
// the remaining text with PassesNumericKeyFilter.
bool TypesNoCharacter(const QKeyEvent& event) {
    // These keys can carry a control character as their text, so the empty-text test below would
    // miss them.
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            return true;
        default:
            return event.text().isEmpty();
    }
}

bool IsEditingOrClipboardKey(const QKeyEvent& event) {
    for (QKeySequence::StandardKey key :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
          QKeySequence::Undo, QKeySequence::Redo}) {
        if (event.matches(key))
            return true;
    }
    return false;
}

}  // namespace

bool PassesNumericKeyFilter(QChar typed) {
    const char16_t c = typed.unicode();
    // The cast keeps a separator above 127 from becoming negative where char is signed.
    return (c >= u'0' && c <= u'9') || c == u'\b' || c == u'+' || c == u'-' || c == u'e' ||
           c == u'E' || c == static_cast<unsigned char>(DecimalSeparator);
}

bool NumericFieldAcceptsKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace || TypesNoCharacter(event) ||
        IsEditingOrClipboardKey(event)) {
        return true;
    }
    const QString text = event.text();
    // One refused character refuses the whole press, even when the others would pass.
    return std::all_of(text.begin(), text.end(), PassesNumericKeyFilter);
}

}  // namespace quendrel
