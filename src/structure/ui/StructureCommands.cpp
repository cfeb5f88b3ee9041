// SPDX-License-Identifier: GPL-3.0-or-later
// Structure > Relax and Structure > Stability and Modes of the main window.
// Relax runs in slices on the window's thread, as the run loop does, under a
// progress box whose Cancel leaves the model as it was; its result is one
// undoable entry "Relax". The box does not hold the main window: what the
// activity table leaves free during a relaxation (Exit, turning the picture,
// the exports) stays usable, and closing the window or an end signal ends the
// relaxation as Cancel does.

#include <QElapsedTimer>
#include <QProgressDialog>

#include "app/Activities.h"
#include "app/MainForm.h"
#include "app/WindowFace.h"
#include "app/WindowLoop.h"
#include "history/ui/ModelUndo.h"
#include "history/ui/UndoScope.h"
#include "platform/Platform.h"
#include "session/EngineView.h"
#include "structure/Relax.h"
#include "structure/ui/ModesWindow.h"

namespace quendrel {

namespace {

// About one frame of minimiser iterations between two looks at the window.
constexpr int kSliceMilliseconds = 40;

QString ProgressText(const RelaxProgress& progress) {
    return QStringLiteral("Relax: iteration %1, V = %2, largest force %3")
        .arg(progress.iteration)
        .arg(static_cast<double>(progress.potential), 0, 'g', 12)
        .arg(static_cast<double>(progress.largestForce), 0, 'g', 3);
}

}  // namespace

void TMainForm::Relax1Click() {
    if (engine::SpiralMode || !Face->Allows(Command::Relax))
        return;
    const ActivityScope activity(*Face, Activity::Relax);
    const WindowLoop loop(*this);

    RelaxOptions options;
    Relaxation relaxation(options);
    QProgressDialog progress(ProgressText(relaxation.Progress()), QStringLiteral("Cancel"), 0, 0,
                             this);
    progress.setWindowTitle(QStringLiteral("Relax"));
    progress.setWindowModality(Qt::NonModal);
    // Exit's key works in the box as in the main window.
    progress.addAction(Exit1);
    progress.setMinimumDuration(0);
    progress.show();
    QElapsedTimer slice;
    while (!relaxation.Done()) {
        slice.start();
        while (!relaxation.Done() && slice.elapsed() < kSliceMilliseconds)
            relaxation.Iterate();
        progress.setLabelText(ProgressText(relaxation.Progress()));
        platform::ProcessMessages();
        if (progress.wasCanceled() || CloseAfterRun)
            return;  // nothing of the model was changed
    }
    progress.hide();
    const RelaxResult result = relaxation.Result();
    if (result.outcome != RelaxOutcome::CannotEvaluate) {
        UndoScope undo(*this, UndoKind::Relax);
        relaxation.Apply();
        Face->Changed(shown::PositionsMoved);
    }
    if (!result.converged)
        platform::ShowInformation(this, RelaxSummary(result, options.fmax));
}

void TMainForm::StabilityModes1Click() {
    if (engine::SpiralMode || !Face->Allows(Command::Analyse))
        return;
    if (!ModesForm)
        ModesForm = new ModesWindow(*this);
    ModesForm->Analyse();
    ModesForm->show();
    ModesForm->raise();
    ModesForm->activateWindow();
}

}  // namespace quendrel
