// The File menu's model commands: Open, Save and Save As. Each file step
// that fails raises its input/output error and ends the command there; what
// the earlier steps changed stays changed.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/MainForm.h"
#include "files/ModelFile.h"
#include "files/StartFile.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"

namespace quendrel {

namespace {

void ShowFileName(TMainForm& form) {
    form.FName->setText(platform::FromEightBit(FileName));
}

// Packs the model and writes it as the only record of the file FileName.
void WriteCurrentModel() {
    PackModelRecord();
    WriteModelFile(FileName);
}

}  // namespace

void TMainForm::Open1Click() {
    UndoScope undo(*this, UndoKind::Open);
    const std::optional<std::string> chosen = platform::RunOpenDialog(this, OpenDialog);
    if (!chosen) {
        return;
    }
    SpiralMode = false;
    Go->setEnabled(true);
    Null00->setEnabled(true);
    FileName = *chosen;
    ShowFileName(*this);
    ReadModelFile(FileName);
    WriteStartFile();
    UnpackModelRecord();
    StepNumber = 0;
    LTime->setText(QStringLiteral("0"));
    DrawTaons();
    FillListing();
    ShowParameters();
    LoadCommentaryOf(FileName);
}

void TMainForm::Save1Click() {
    if (SpiralMode) {
        return;
    }
    WriteCurrentModel();
}

void TMainForm::Saveas1Click() {
    if (SpiralMode) {
        return;
    }
    const std::optional<std::string> chosen = platform::RunSaveDialog(this, SaveDialog);
    if (!chosen) {
        return;
    }
    FileName = *chosen;
    ShowFileName(*this);
    WriteCurrentModel();
    WriteStartFile();
}

}  // namespace quendrel
