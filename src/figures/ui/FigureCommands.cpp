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
#include "model/PictureState.h"
#include "platform/Platform.h"
#include "session/EngineView.h"
#include "session/Session.h"

namespace quendrel {

namespace {

// The view arrays take the model in memory as it is.
void ShowModelInMemory() {
    for (Integer i = 1; i <= engine::TaonCount; ++i) {
        ViewX[i] = engine::PosX[i];
        ViewY[i] = engine::PosY[i];
        ViewZ[i] = engine::PosZ[i];
    }
}

// The start file names no model: the square figure under its own title, a
// model without a file.
void MakeStableSquare(session::Session& engine) {
    engine.BuildFigure();
    StoredModelName.clear();
    engine.Rename("This is a stabil structur of taons");
}

// The model named in the start file, or the square figure, silently, when that
// file cannot be opened.
void ReadNamedModel(TMainForm& form) {
    session::Session& engine = form.Face->Engine();
    form.Face->Changed(engine.Rename(engine::StartFileName));
    if (!CanOpenForReading(engine::FileName)) {
        engine.BuildFigure();
        StoredModelName.clear();
        return;
    }
    engine.Open(engine::FileName);
}

}  // namespace

// The spiral is built into the view arrays only: the model stays as it is.
void TMainForm::Spiral1Click() {
    if (!Face->Allows(Command::Spiral))
        return;
    UndoScope undo(*this, UndoKind::Spiral);
    Face->Engine().ShowSpiral(true);
    Face->Engine().BuildFigure();
    Face->Changed(shown::Picture | shown::Controls);
}

// The model is not taken from memory but read again from the file the start
// file names; only without a start file is the model in memory shown.
void TMainForm::Daons1Click() {
    if (!Face->Allows(Command::Taons))
        return;
    UndoScope undo(*this, UndoKind::Taons);
    Face->Engine().ShowSpiral(false);
    // The taon picture and its controls from here on, also when the read
    // below stops at a bad model file.
    Face->Changed(shown::Controls | shown::Picture);
    const std::optional<std::string> firstLine = Face->Engine().ReadStartFile();
    if (!firstLine) {
        // Without a start file the model in memory is shown as it is.
        platform::ShowInformation(this, "The start File not found.");
        ShowModelInMemory();
    } else {
        if (engine::StartFileName.empty())
            MakeStableSquare(Face->Engine());
        else
            ReadNamedModel(*this);
    }
    Face->ShowNewModel();
}

}  // namespace quendrel
