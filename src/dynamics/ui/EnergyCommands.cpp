// SPDX-License-Identifier: GPL-3.0-or-later
// View > Energy and what a run hands to the energy window and to a
// trajectory being recorded after each step.

#include <QAction>

#include "app/MainForm.h"
#include "dynamics/Integration.h"
#include "dynamics/ui/EnergyWindow.h"
#include "files/TrajectoryFile.h"
#include "history/ui/ModelUndo.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "widgets/WindowPlacement.h"

namespace quendrel {

void TMainForm::Energy1Click() {
    if (!EnergyForm) {
        EnergyForm = new EnergyWindow(this);
        PlaceBeside(*EnergyForm, *this);
        connect(Undo, &ModelUndo::ModelChangedByCommand, EnergyForm,
                [this](const QString& what) { EnergyEvent(what); });
    }
    EnergyForm->CatchUp(StepNumber);
    Face->ShowEnergyOfShownStep();
    EnergyForm->ShowNow();
    EnergyForm->show();
    EnergyForm->raise();
    EnergyForm->activateWindow();
}

void TMainForm::AfterStep(Integer step) {
    if (EnergyForm && EnergyForm->isVisible())
        EnergyForm->Sample(step);
    if (!recording_)
        return;
    try {
        recording_->Record(step, MovingRangeEnd(controls::Construction));
    } catch (const InOutError& error) {
        // The recording stops with one message; the run goes on.
        recording_.reset();
        RecordTrajectory1->setChecked(false);
        platform::ShowErrorBox(error.what());
    }
}

void TMainForm::EnergyEvent(const QString& what) {
    if (!EnergyForm)
        return;
    EnergyForm->MarkEvent(what);
    if (!EnergyForm->isVisible())
        return;
    EnergyForm->Sample(StepNumber);
    EnergyForm->ShowNow();
}

}  // namespace quendrel
