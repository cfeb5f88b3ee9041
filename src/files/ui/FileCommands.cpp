// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's model commands: Open, Open Example, Open Recent, Save and
// Save As. Each file step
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
#include "files/ui/RecentModels.h"
#include "history/ui/UndoScope.h"
#include "session/EngineView.h"
#include "session/Session.h"

namespace quendrel {

// A changed commentary is offered for saving first, while it still belongs
// to the model in memory.
void TMainForm::Open1Click() {
    if (Face->Allows(Command::Open)) {
        OpenAfterOffer([this] { return platform::RunOpenDialog(this, OpenDialog); });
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
    OpenAfterOffer([this] {
        platform::FileDialogMemory examples{platform::FromEightBit(ExampleModelsFolder), {}};
        return platform::RunOpenDialog(this, examples);
    });
}

// File > Open Recent: the name is opened as Open opens a chosen one. A model
// no longer there is taken out of the list, and nothing else changes.
void TMainForm::OpenRecentModel(const std::string& name) {
    if (!Face->Allows(Command::Open) || !TakeOverTypedValues())
        return;
    if (!std::filesystem::is_regular_file(name)) {
        ForgetRecentModel(name);
        platform::ShowInformation(this, name +
                                            " is no longer there; it was taken out of the "
                                            "recent models.");
        return;
    }
    OpenAfterOffer([&name] { return std::optional<std::string>(name); });
}

void TMainForm::OpenAfterOffer(const std::function<std::optional<std::string>()>& choose) {
    if (!OfferCommentarySave()) {
        return;
    }
    UndoScope undo(*this, UndoKind::Open);
    const std::optional<std::string> chosen = choose();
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
    CarryMemoToSavedModel();
}

}  // namespace quendrel
