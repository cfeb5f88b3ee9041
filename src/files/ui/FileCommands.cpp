// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's model commands: Open, Save and Save As. Each file step
// that fails raises its input/output error and ends the command there; what
// the earlier steps changed stays changed. Only the start file is different:
// a failure to record the last model is reported and the command goes on.

#include <filesystem>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/MainForm.h"
#include "files/StartFile.h"
#include "files/StoredModelName.h"
#include "files/ui/LastModel.h"
#include "history/ui/UndoScope.h"
#include "session/EngineView.h"
#include "session/Session.h"

namespace quendrel {

// A changed commentary is offered for saving first, while it still belongs
// to the model in memory.
void TMainForm::Open1Click() {
    if (!Face->Allows(Command::Open) || !OfferCommentarySave()) {
        return;
    }
    UndoScope undo(*this, UndoKind::Open);
    const std::optional<std::string> chosen = platform::RunOpenDialog(this, OpenDialog);
    if (chosen) {
        OpenModel(*chosen);
    }
}

// The Open dialog starts in the examples' folder every time; what is chosen
// there is opened as Open opens it, and Save then asks for a name.
void TMainForm::OpenExample1Click() {
    if (!Face->Allows(Command::Open))
        return;
    if (ExampleModelsFolder.empty()) {
        platform::ShowInformation(this, "The example models were not found.");
        return;
    }
    if (!OfferCommentarySave()) {
        return;
    }
    UndoScope undo(*this, UndoKind::Open);
    platform::FileDialogMemory examples{platform::FromEightBit(ExampleModelsFolder), {}};
    const std::optional<std::string> chosen = platform::RunOpenDialog(this, examples);
    if (chosen) {
        OpenModel(*chosen);
    }
}

// What Open does with the chosen name.
void TMainForm::OpenModel(const std::string& chosen) {
    session::Session& engine = Face->Engine();
    engine.ShowSpiral(false);
    engine.Rename(chosen);
    Face->Changed(shown::FileName | shown::Controls);
    engine.Open(engine::FileName);
    AdoptModelFile(engine, engine::FileName);
    engine.ResetStepNumber();
    Face->ShowNewModel();
    RefillCommentary(engine::FileName);
}

// The model named on the command line, opened as Open opens a chosen name.
// The name is made absolute first, and the model is read once before
// anything changes, so a name Open could not read raises Open's error and
// leaves what start-up gave as it was.
void TMainForm::OpenFromCommandLine(const std::string& name) {
    const std::string full = name.empty() ? name : std::filesystem::absolute(name).string();
    Face->Engine().TryReading(full);
    OpenModel(full);
}

// Save writes only to the file the model came from or went to; under a name
// the program made up or could not open it asks for a name as Save As does.
void TMainForm::Save1Click() {
    if (engine::SpiralMode || !Face->Allows(Command::Save)) {
        return;
    }
    if (!SaveMayWriteToFileName()) {
        Saveas1Click();
        return;
    }
    Face->Engine().WriteModel(engine::FileName);
}

void TMainForm::Saveas1Click() {
    if (engine::SpiralMode || !Face->Allows(Command::SaveAs)) {
        return;
    }
    const std::optional<std::string> chosen = platform::RunSaveDialog(this, SaveDialog);
    if (!chosen) {
        return;
    }
    Face->Changed(Face->Engine().Rename(*chosen));
    Face->Engine().WriteModel(engine::FileName);
    AdoptModelFile(Face->Engine(), engine::FileName);
}

}  // namespace quendrel
