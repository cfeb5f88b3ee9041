// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/WindowRunHost.h"

#include <QLabel>

#include "app/FrameThrottle.h"
#include "app/MainForm.h"
#include "dynamics/ui/EnergyWindow.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "platform/Platform.h"
#include "view/ui/PointPicking.h"

namespace quendrel {

void WindowRunHost::ShowStepNumber(Integer) {
    form_.RunFrames->Request();
}

void WindowRunHost::RedrawPicture() {
    form_.RunFrames->Request();
}

void WindowRunHost::RefreshListing() {
    form_.RunFrames->Request();
}

void WindowRunHost::RecordStep(Integer step) {
    if (ModelUndo* undo = ModelUndo::Of(form_))
        undo->RecordStep();
    form_.AfterStep(step);
}

void WindowRunHost::ProcessMessages() {
    platform::ProcessMessages();
}

void TMainForm::PresentRun() {
    if (ShowTime)
        LTime->setText(QString::number(StepNumber));
    DrawTaons();
    if (controls::ShowList)
        ListingFrames->Request();
    if (EnergyForm && EnergyForm->isVisible())
        EnergyForm->ShowFrame();
    if (Picker)
        Picker->RefreshTip();
    if (ModelUndo* undo = ModelUndo::Of(*this))
        undo->ShowRunProgress();
}

}  // namespace quendrel
