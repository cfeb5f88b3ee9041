// SPDX-License-Identifier: GPL-3.0-or-later
// The Taons and Spiral commands of View > Show Images: they switch the main
// window between the model and the tetrahedral spiral.

#include <optional>
#include <string>

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/MainForm.h"
#include "figures/Figures.h"
#include "files/ModelFile.h"
#include "files/StartFile.h"
#include "files/StoredModelName.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "platform/Platform.h"

namespace quendrel {

namespace {

void EnableRunButtons(TMainForm& form, bool enabled) {
    form.Go->setEnabled(enabled);
    form.Null00->setEnabled(enabled);
}

void ShowFileName(TMainForm& form) {
    form.FName->setText(platform::FromEightBit(FileName));
}

// Without a start file the model in memory is shown as it is.
void ShowModelInMemory(TMainForm& form) {
    for (Integer i = 1; i <= TaonCount; ++i) {
        ViewX[i] = PosX[i];
        ViewY[i] = PosY[i];
        ViewZ[i] = PosZ[i];
    }
    form.DrawTaons();
    form.FillListing();
}

// The start file names no model: the square figure under its own title, a
// model without a file.
void ShowStableSquare(TMainForm& form) {
    BuildFigure();
    StoredModelName.clear();
    FileName = "This is a stabil structur of taons";
    form.FillListing();
    ShowFileName(form);
    form.DrawTaons();
}

// The model named in the start file, or the square figure, silently, when that
// file cannot be opened.
void ShowNamedModel(TMainForm& form) {
    FileName = StartFileName;
    ShowFileName(form);
    if (!CanOpenForReading(FileName)) {
        BuildFigure();
        StoredModelName.clear();
        return;
    }
    ReadModelFile(FileName);
    UnpackModelRecord();
    StoredModelName = FileName;
    form.DrawTaons();
    form.FillListing();
}

}  // namespace

// The spiral is built into the view arrays only: the model stays as it is.
void TMainForm::Spiral1Click() {
    UndoScope undo(*this, UndoKind::Spiral);
    SpiralMode = true;
    BuildFigure();
    EnableRunButtons(*this, false);
    DrawSpiral();
}

// The model is not taken from memory but read again from the file the start
// file names; only without a start file is the model in memory shown.
void TMainForm::Daons1Click() {
    UndoScope undo(*this, UndoKind::Taons);
    SpiralMode = false;
    EnableRunButtons(*this, true);
    const std::optional<std::string> firstLine = ReadStartFileLine();
    if (!firstLine) {
        platform::ShowInformation(this, "The start File not found.");
        ShowModelInMemory(*this);
        return;
    }
    StartFileName = *firstLine;
    if (StartFileName.empty())
        ShowStableSquare(*this);
    else
        ShowNamedModel(*this);
}

}  // namespace quendrel
