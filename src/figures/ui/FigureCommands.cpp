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
#include "history/ui/UndoScope.h"
#include "model/Global.h"
#include "platform/Platform.h"
#include "session/Session.h"

namespace quendrel {

namespace {

// The view arrays take the model in memory as it is.
void ShowModelInMemory() {
    for (Integer i = 1; i <= TaonCount; ++i) {
        ViewX[i] = PosX[i];
        ViewY[i] = PosY[i];
        ViewZ[i] = PosZ[i];
    }
}

// The start file names no model: the square figure under its own title, a
// model without a file.
void MakeStableSquare() {
    BuildFigure();
    StoredModelName.clear();
    FileName = "This is a stabil structur of taons";
}

// The model named in the start file, or the square figure, silently, when that
// file cannot be opened.
void ReadNamedModel(TMainForm& form) {
    FileName = StartFileName;
    form.Face->Changed(shown::FileName);
    if (!CanOpenForReading(FileName)) {
        BuildFigure();
        StoredModelName.clear();
        return;
    }
    session::OpenModelFile(FileName);
}

}  // namespace

// The spiral is built into the view arrays only: the model stays as it is.
void TMainForm::Spiral1Click() {
    if (!Face->Allows(Command::Spiral))
        return;
    UndoScope undo(*this, UndoKind::Spiral);
    SpiralMode = true;
    BuildFigure();
    Face->Changed(shown::Picture | shown::Controls);
}

// The model is not taken from memory but read again from the file the start
// file names; only without a start file is the model in memory shown.
void TMainForm::Daons1Click() {
    if (!Face->Allows(Command::Taons))
        return;
    UndoScope undo(*this, UndoKind::Taons);
    SpiralMode = false;
    // The taon picture and its controls from here on, also when the read
    // below stops at a bad model file.
    Face->Changed(shown::Controls | shown::Picture);
    const std::optional<std::string> firstLine = ReadStartFileLine();
    if (!firstLine) {
        // Without a start file the model in memory is shown as it is.
        platform::ShowInformation(this, "The start File not found.");
        ShowModelInMemory();
    } else {
        StartFileName = *firstLine;
        if (StartFileName.empty())
            MakeStableSquare();
        else
            ReadNamedModel(*this);
    }
    Face->ShowNewModel();
}

}  // namespace quendrel
