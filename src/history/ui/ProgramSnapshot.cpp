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
#include "model/Global.h"
#include "platform/Platform.h"

namespace quendrel {

namespace {

Extended EngineState::*const kViewNumbers[] = {&EngineState::Scale,  &EngineState::ShiftX,
                                               &EngineState::ShiftY, &EngineState::Theta,
                                               &EngineState::Psi,    &EngineState::Phi};

// The start file names StartFileName again, written the one way the program
// writes it.
void RewriteStartFile() {
    const std::string shown = FileName;
    FileName = StartFileName;
    WriteStartFile();
    FileName = shown;
}

void ShowControls(TMainForm& form) {
    const QSignalBlocker blockTaoscope(form.Taoscope);
    const QSignalBlocker blockGravoscope(form.Gravoscope);
    const QSignalBlocker blockConstruction(form.Construction);
    form.Taoscope->setChecked(controls::Taoscope);
    form.Gravoscope->setChecked(!controls::Taoscope);
    form.Construction->setChecked(controls::Construction);
}

void ShowCommentary(TMainForm& form, const QString& text) {
    if (form.Comment->toPlainText() == text)
        return;
    const bool changed = form.CommentChanged;
    form.Comment->setPlainText(text);
    form.CommentChanged = changed;
}

}  // namespace

ProgramSnapshot ProgramSnapshot::Capture(const TMainForm& form) {
    ProgramSnapshot snapshot;
    snapshot.engine = EngineState::Capture();
    snapshot.commentary = form.Comment->toPlainText();
    snapshot.savedCommentary = form.SavedComment();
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
    const std::string startFileNameBefore = StartFileName;
    snapshot.engine.RestoreAllButWindowSwitches();
    if (StartFileName != startFileNameBefore)
        RewriteStartFile();
    ShowControls(form);
    ShowCommentary(form, snapshot.commentary);
    form.SetSavedComment(snapshot.savedCommentary);
    form.FName->setText(platform::FromEightBit(FileName));
    form.LTime->setText(QString::number(StepNumber));
    form.Go->setEnabled(!SpiralMode);
    form.Null00->setEnabled(!SpiralMode);
    form.ShowParameters();
    form.FillListing();
    if (SpiralMode)
        form.DrawSpiral();
    else
        form.DrawTaons();
}

}  // namespace quendrel
