// SPDX-License-Identifier: GPL-3.0-or-later
// View > Energy, and the commands' changes marked in its series.

#include <QAction>

#include "app/MainForm.h"
#include "dynamics/ui/EnergyWindow.h"
#include "history/ui/ModelUndo.h"
#include "session/EngineView.h"
#include "widgets/WindowPlacement.h"

namespace quendrel {

void TMainForm::Energy1Click() {
    if (!EnergyForm) {
        EnergyForm = new EnergyWindow(this);
        Face->Engine().run().Observe(*EnergyForm);
        PlaceBeside(*EnergyForm, *this);
        connect(Undo, &ModelUndo::ModelChangedByCommand, EnergyForm,
                [this](const QString& what) { EnergyEvent(what); });
    }
    EnergyForm->CatchUp(engine::StepNumber);
    Face->ShowEnergyOfShownStep();
    EnergyForm->ShowNow();
    EnergyForm->show();
    EnergyForm->raise();
    EnergyForm->activateWindow();
}

void TMainForm::EnergyEvent(const QString& what) {
    if (!EnergyForm)
        return;
    EnergyForm->MarkEvent(what);
    if (!EnergyForm->isVisible())
        return;
    EnergyForm->Sample(engine::StepNumber);
    EnergyForm->ShowNow();
}

}  // namespace quendrel
