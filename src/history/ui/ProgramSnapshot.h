// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an undo entry puts back: the model, its file names, its commentary,
// whether the spiral is shown, and the view.

#include <string>

#include <QString>

#include "model/ModelState.h"

namespace quendrel {

class TMainForm;

struct ProgramSnapshot {
    ModelState model;
    std::string FileName;
    std::string StartFileName;
    QString commentary;
    // The memo's text as last loaded or saved: what a change is measured
    // against once the snapshot is back. Not compared: it changes nothing
    // the user sees.
    QString savedCommentary;
    bool SpiralMode = false;
    Extended Scale = 0, ShiftX = 0, ShiftY = 0;
    Extended Theta = 0, Psi = 0, Phi = 0;

    static ProgramSnapshot Capture(const TMainForm& form);
    // Whether anything an undo would put back differs.
    friend bool operator==(const ProgramSnapshot& a, const ProgramSnapshot& b);
};

// Puts the snapshot back and shows it: picture, listing, parameters, file
// name, step counter, scope and "Construction", commentary. The start file is
// rewritten when its name changes, so that Taons and the next start-up agree
// with what the window shows.
void RestoreSnapshot(TMainForm& form, const ProgramSnapshot& snapshot);

}  // namespace quendrel
