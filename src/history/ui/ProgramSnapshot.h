// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an undo entry puts back: the engine's state list (but the window's own
// switches) and the commentary.

#include <QString>

#include "session/EngineState.h"

namespace quendrel {

class TMainForm;

struct ProgramSnapshot {
    EngineState engine;
    QString commentary;
    // The memo's text as last loaded or saved: what a change is measured
    // against once the snapshot is back. Not compared: it changes nothing
    // the user sees.
    QString savedCommentary;

    // The texts share the buffer of the same text captured before.
    static ProgramSnapshot Capture(const TMainForm& form);
    // Whether a command changed anything: the model, the file names, the
    // commentary, the spiral shown or the view (what the pictures and the
    // fast pass derive from these does not count).
    friend bool operator==(const ProgramSnapshot& a, const ProgramSnapshot& b);
};

// Puts the snapshot back and shows it: picture, listing, parameters, file
// name, step counter, scope and "Construction", commentary. The start file is
// rewritten when its name changes, so that Taons and the next start-up agree
// with what the window shows.
void RestoreSnapshot(TMainForm& form, const ProgramSnapshot& snapshot);

}  // namespace quendrel
