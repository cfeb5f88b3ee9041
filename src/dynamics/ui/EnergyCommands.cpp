// SPDX-License-Identifier: GPL-3.0-or-later
// View > Energy, the commands' changes marked in the energy series, and the
// energy window's Clear.

#include <QAction>

#include "app/MainForm.h"
#include "dynamics/ui/EnergyWindow.h"
#include "history/ui/ModelUndo.h"
#include "session/EngineView.h"
#include "widgets/WindowPlacement.h"

namespace quendrel {

void TMainForm::Energy1Click() {
    if (!EnergyForm) {
        EnergyForm = new EnergyWindow(Face->Energy(), this);
        // Beside the main window, or at least off its run controls and
        // parameter fields; where the user puts it, it shows again.
        PlaceBeside(*EnergyForm, *this, ScreenRect(*Panel1));
        connect(EnergyForm, &EnergyWindow::ClearAsked, this, [this] { ClearEnergyClick(); });
        Face->Changed(shown::Controls);
    }
    Face->Energy().CatchUp(engine::StepNumber);
    Face->ShowEnergyOfShownStep();
    EnergyForm->ShowNow();
    EnergyForm->show();
    EnergyForm->raise();
    EnergyForm->activateWindow();
}

void TMainForm::KeepEnergySeries() {
    Face->Energy().Sample(engine::StepNumber);
    connect(Undo, &ModelUndo::ModelChangedByCommand, this,
            [this](const QString& what) { EnergyEvent(what); });
}

void TMainForm::EnergyEvent(const QString& what) {
    Face->Energy().MarkEvent(what.toStdString(), engine::StepNumber);
    if (EnergyForm && EnergyForm->isVisible())
        EnergyForm->ShowNow();
}

void TMainForm::ClearEnergyClick() {
    if (!Face->Allows(Command::ClearEnergy))
        return;
    Face->Energy().Clear(engine::StepNumber);
    if (EnergyForm)
        EnergyForm->ShowCleared();
}

}  // namespace quendrel
