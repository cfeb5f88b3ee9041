// The view controls of the main window: speed buttons, track bar, View menu,
// hidden Manager shortcuts, mouse dragging, timer and resize.

#include "app/MainForm.h"

namespace quendrel {

void TMainForm::DaoTetaClick() {}
void TMainForm::DaoTeta1Click() {}
void TMainForm::DaoPsiClick() {}
void TMainForm::DaoPsi1Click() {}
void TMainForm::DaoPhiClick() {}
void TMainForm::DaoPhi1Click() {}
void TMainForm::DaoStopClick() {}
void TMainForm::DaoForvardClick() {}
void TMainForm::DaoBackClick() {}
void TMainForm::TrackBarChange() {}
void TMainForm::ShowSpinClick() {}
void TMainForm::ShowNumbersOfPointsClick() {}
void TMainForm::MoveToCenterClick() {}
void TMainForm::Left1Click() {}
void TMainForm::Right1Click() {}
void TMainForm::Up1Click() {}
void TMainForm::Down1Click() {}
void TMainForm::TimerTimer() {}
void TMainForm::FormMouseDown(Qt::MouseButton, int, int) {}
void TMainForm::FormMouseUp(Qt::MouseButton, int, int) {}
void TMainForm::FormResize() {}
void TMainForm::ConnectViewControls() {}

}  // namespace quendrel
