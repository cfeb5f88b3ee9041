// View > Energy and what a run hands to the energy window and to a
// trajectory being recorded after each step.

#include <QAction>

#include "app/MainForm.h"
#include "dynamics/Integration.h"
#include "dynamics/ui/EnergyWindow.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "view/ui/PointPicking.h"

namespace quendrel {

void TMainForm::Energy1Click() {
    if (!EnergyForm) {
        EnergyForm = new EnergyWindow(this);
        EnergyForm->Sample(StepNumber);
    }
    EnergyForm->show();
    EnergyForm->raise();
    EnergyForm->activateWindow();
}

void TMainForm::AfterStep(Integer step) {
    if (EnergyForm && EnergyForm->isVisible())
        EnergyForm->Sample(step);
    Picker->RefreshTip();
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

}  // namespace quendrel
