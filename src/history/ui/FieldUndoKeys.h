// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y undo and redo the typing of a focused line
// field or memo while it has typing to undo or redo; otherwise they reach the
// window's Edit > Undo and Edit > Redo.

class QWidget;

namespace quendrel {

// Watches every line field, spin box and memo of window.
void LeaveUndoKeysToFieldsWithTyping(QWidget& window);

}  // namespace quendrel
