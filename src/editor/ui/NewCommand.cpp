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
#include "history/ui/ModelUndo.h"
#include "model/Global.h"

namespace quendrel {

void TMainForm::New1Click() {
    UndoScope undo(*this, UndoKind::New);
    if (platform::RunModal(*EditDlg) != QDialog::Accepted) {
        undo.KeepOnlySubmits();
        return;
    }
    SpiralMode = false;
    Go->setEnabled(true);
    Null00->setEnabled(true);
    FName->setText(platform::FromEightBit(FileName));
    StepNumber = 0;
    LTime->setText(QStringLiteral("0"));
    DrawTaons();
    FillListing();
    ShowParameters();
}

}  // namespace quendrel
