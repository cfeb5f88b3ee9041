// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An undoable command under way. A command's handler opens one scope for the
// command's whole work; the scope takes a snapshot at its start and, at its
// end, makes the undo entry when anything changed.

#include <cstdint>

#include <QString>

#include "history/UndoHistory.h"
#include "history/ui/ProgramSnapshot.h"

namespace quendrel {

class TMainForm;
class ModelUndo;

// The undoable commands. Those that replace the model start a new history.
enum class UndoKind {
    Run,
    VelocityReset,
    TypedValue,
    Scope,
    Open,
    New,
    Taons,
    Spiral,
    Submit,  // the gravon editor's Submit, inside an opening of the editor (New)
    ContinueFromHere,
    Relax
};

// Inside another command's scope (a command chosen during a run) a scope makes
// no entry of its own, but still starts the history anew when the command
// replaced the model.
class UndoScope {
  public:
    UndoScope(TMainForm& form, UndoKind kind, QString text = {});
    ~UndoScope();
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;

    // The editor's opening ended with Cancel: only its Submits are entries,
    // one each.
    void KeepOnlySubmits() { cancelled_ = true; }

  private:
    void Finish();
    // The entry (or entries) of the outermost command.
    void PushEntries(const ProgramSnapshot& after);

    ModelUndo* undo_;
    UndoKind kind_;
    QString text_;
    bool outermost_ = false;
    bool cancelled_ = false;
    ProgramSnapshot before_;
    UndoHistory::Mark mark_;
};

// The entry text of an undoable command without one of its own.
QString UndoText(UndoKind kind);

}  // namespace quendrel
