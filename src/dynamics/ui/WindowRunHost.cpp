#include "dynamics/ui/WindowRunHost.h"

#include <QLabel>

#include "app/MainForm.h"
#include "history/ui/ModelUndo.h"
#include "platform/Platform.h"

namespace quendrel {

void WindowRunHost::ShowStepNumber(Integer step) {
    if (form_.ShowTime)
        form_.LTime->setText(QString::number(step));
}

void WindowRunHost::RedrawPicture() {
    if (ModelUndo* undo = ModelUndo::Of(form_))
        undo->RecordStep();
    form_.DrawTaons();
}

void WindowRunHost::RefreshListing() {
    form_.FillListing();
}

void WindowRunHost::RecordStep(Integer step) {
    form_.AfterStep(step);
}

void WindowRunHost::ProcessMessages() {
    platform::ProcessMessages();
}

}  // namespace quendrel
