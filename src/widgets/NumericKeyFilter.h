// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The key filter of the numeric fields: a typed character passes when the
// number reader could take it (a digit, a sign, the decimal separator in
// force, the exponent letter E or e) or it is backspace; every other typed
// character is swallowed. The editing and clipboard keys (select all, copy,
// paste, cut, undo, redo) pass, and a pasted text is checked when the field
// is taken over, as typed text is. Keys that type no character (arrows, Home,
// End, Delete, Tab, Enter, Esc) are not filtered, so moving, deleting, focus
// changes and the window's default and cancel keys keep working.

class QKeyEvent;
class QChar;

namespace quendrel {

bool PassesNumericKeyFilter(QChar typed);

// Whether the key press reaches the field: true for keys that type no
// character, for the editing and clipboard keys and for characters that pass
// the filter.
bool NumericFieldAcceptsKey(const QKeyEvent& event);

}  // namespace quendrel
