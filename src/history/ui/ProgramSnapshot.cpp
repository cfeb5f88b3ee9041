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

Extended* const kViewNumbers[] = {&Scale, &ShiftX, &ShiftY, &Theta, &Psi, &Phi};

Extended ProgramSnapshot::*const kSnapshotViewNumbers[] = {
    &ProgramSnapshot::Scale, &ProgramSnapshot::ShiftX, &ProgramSnapshot::ShiftY,
    &ProgramSnapshot::Theta, &ProgramSnapshot::Psi,    &ProgramSnapshot::Phi};

// The start file names StartFileName again, written the one way the program
// writes it.
void RewriteStartFile() {
    const std::string shown = FileName;
    FileName = StartFileName;
    WriteStartFile();
    FileName = shown;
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
    snapshot.model = ModelState::Capture();
    snapshot.FileName = quendrel::FileName;
    snapshot.StartFileName = quendrel::StartFileName;
    snapshot.commentary = form.Comment->toPlainText();
    snapshot.SpiralMode = quendrel::SpiralMode;
    for (std::size_t k = 0; k < std::size(kViewNumbers); ++k)
        snapshot.*kSnapshotViewNumbers[k] = *kViewNumbers[k];
    return snapshot;
}

bool operator==(const ProgramSnapshot& a, const ProgramSnapshot& b) {
    for (Extended ProgramSnapshot::*number : kSnapshotViewNumbers) {
        if (!SameBits(a.*number, b.*number))
            return false;
    }
    return FirstDifference(a.model, b.model).empty() && a.FileName == b.FileName &&
           a.StartFileName == b.StartFileName && a.commentary == b.commentary &&
           a.SpiralMode == b.SpiralMode;
}

void RestoreSnapshot(TMainForm& form, const ProgramSnapshot& snapshot) {
    snapshot.model.Restore();
    FileName = snapshot.FileName;
    SpiralMode = snapshot.SpiralMode;
    for (std::size_t k = 0; k < std::size(kViewNumbers); ++k)
        *kViewNumbers[k] = snapshot.*kSnapshotViewNumbers[k];
    if (StartFileName != snapshot.StartFileName) {
        StartFileName = snapshot.StartFileName;
        RewriteStartFile();
    }
    ShowCommentary(form, snapshot.commentary);
    form.Face->ShowNewModel();
}

}  // namespace quendrel
