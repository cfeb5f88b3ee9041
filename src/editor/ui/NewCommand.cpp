// SPDX-License-Identifier: GPL-3.0-or-later
// File > New: the gravon editor on the current model, and on OK the main
// window takes the edited and saved model over.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/MainForm.h"
#include "editor/ui/EditDlg.h"
#include "history/ui/UndoScope.h"
#include "session/EngineView.h"

namespace quendrel {

void TMainForm::New1Click() {
    if (!Face->Allows(Command::New))
        return;
    UndoScope undo(*this, UndoKind::New);
    const int answer = platform::RunModal(*EditDlg);
    if (answer != QDialog::Accepted) {
        undo.KeepOnlySubmits();
        return;
    }
    Face->Engine().ShowSpiral(false);
    Face->Engine().ResetStepNumber();
    Face->ShowNewModel();
}

}  // namespace quendrel
