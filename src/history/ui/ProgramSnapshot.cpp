// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/ProgramSnapshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "app/MainForm.h"
#include "files/StartFile.h"
#include "platform/Platform.h"
#include "session/EngineView.h"

namespace quendrel {

namespace {

Extended EngineState::*const kViewNumbers[] = {&EngineState::Scale,  &EngineState::ShiftX,
                                               &EngineState::ShiftY, &EngineState::Theta,
                                               &EngineState::Psi,    &EngineState::Phi};

void ShowCommentary(TMainForm& form, const QString& text) {
    if (form.Comment->toPlainText() == text)
        return;
    const bool changed = form.CommentChanged;
    form.Comment->setPlainText(text);
    form.CommentChanged = changed;
}

// The commentary as snapshots keep it: a text equal to one of the two kept
// last (the memo's and the one last loaded or saved) is that one, shared, so
// that the entries of the undo stack hold one copy of each text the user
// made, however many commands they cover.
QString Kept(const QString& text) {
    static QString kept[2];
    static int older = 0;
    for (const QString& candidate : kept) {
        if (candidate == text)
            return candidate;
    }
    kept[older] = text;
    const int placed = older;
    older = 1 - older;
    return kept[placed];
}

}  // namespace

ProgramSnapshot ProgramSnapshot::Capture(const TMainForm& form) {
    ProgramSnapshot snapshot;
    snapshot.engine = EngineState::Capture();
    snapshot.commentary = Kept(form.Comment->toPlainText());
    snapshot.savedCommentary = Kept(form.SavedComment());
    return snapshot;
}

bool operator==(const ProgramSnapshot& a, const ProgramSnapshot& b) {
    for (Extended EngineState::*number : kViewNumbers) {
        if (!SameBits(a.engine.*number, b.engine.*number))
            return false;
    }
    return FirstDifference(a.engine.model, b.engine.model).empty() &&
           a.engine.FileName == b.engine.FileName &&
           a.engine.StartFileName == b.engine.StartFileName && a.commentary == b.commentary &&
           a.engine.SpiralMode == b.engine.SpiralMode;
}

void RestoreSnapshot(TMainForm& form, const ProgramSnapshot& snapshot) {
    const std::string startFileNameBefore = engine::StartFileName;
    snapshot.engine.RestoreAllButWindowSwitches();
    if (engine::StartFileName != startFileNameBefore)
        form.Face->Engine().RememberLastModel(engine::StartFileName);
    ShowCommentary(form, snapshot.commentary);
    form.SetSavedComment(snapshot.savedCommentary);
    form.Face->ShowNewModel();
}

}  // namespace quendrel
