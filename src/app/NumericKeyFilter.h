#pragma once

// The key filter of the numeric fields: a typed character passes when it is a
// digit, backspace, ",", "-" or "."; every other typed character is swallowed.
// Keys that type no character (arrows, Home, End, Delete, Tab, Enter, Esc)
// are not filtered, so moving, deleting, focus changes and the window's
// default and cancel keys keep working.

class QKeyEvent;
class QChar;

namespace quendrel {

bool PassesNumericKeyFilter(QChar typed);

// Whether the key press reaches the field: true for keys that type no
// character and for characters that pass the filter.
bool NumericFieldAcceptsKey(const QKeyEvent& event);

}  // namespace quendrel
