// The run controls of the main window: Go/Stop, the velocity reset, the step
// counter display and closing during a run.

#include <QCloseEvent>

#include "app/MainForm.h"

namespace quendrel {

void TMainForm::GoClick() {}

void TMainForm::Null00Click() {}

void TMainForm::LTimeDblClick() {
    ShowTime = !ShowTime;
}

void TMainForm::ConnectRunControls() {}

void TMainForm::closeEvent(QCloseEvent* event) {
    event->accept();
}

}  // namespace quendrel
