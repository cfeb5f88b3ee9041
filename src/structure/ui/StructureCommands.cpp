// SPDX-License-Identifier: GPL-3.0-or-later
// Structure > Relax and Structure > Stability and Modes of the main window.
// Relax runs in slices on the window's thread, as the run loop does, under a
// progress box whose Cancel leaves the model as it was; its result is one
// undoable entry "Relax". The picture follows the relaxation, one frame per
// slice, drawn from the best positions so far while the model stays as it
// was until the end. The box does not hold the main window: what the
// activity table leaves free during a relaxation (Exit, turning the picture,
// the exports) stays usable, and closing the window or an end signal ends the
// relaxation as Cancel does. After every Relax the summary box says what it
// found (RelaxSummaryBox.h). Structure > Relax Settings ... sets its fmax.

#include <QElapsedTimer>
#include <QProgressDialog>
#include <functional>
#include <utility>

#include "app/Activities.h"
#include "app/MainForm.h"
#include "app/WindowFace.h"
#include "app/WindowLoop.h"
#include "history/ui/ModelUndo.h"
#include "history/ui/UndoScope.h"
#include "platform/Platform.h"
#include "session/EngineView.h"
#include "structure/ModeDisplay.h"
#include "structure/Relax.h"
#include "structure/RelaxReport.h"
#include "structure/ui/ModesWindow.h"
#include "structure/ui/RelaxSettings.h"
#include "structure/ui/RelaxSettingsDialog.h"
#include "structure/ui/RelaxSummaryBox.h"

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

// The picture shows what place() puts into the picture's copies while the
// scope lasts, and the model again after it.
class PictureFollows {
  public:
    PictureFollows(WindowFace& face, std::function<void()> place) : face_(face) {
        face_.ShowInPicture(std::move(place));
    }
    ~PictureFollows() {
        face_.ShowInPicture({});
        face_.Changed(shown::Picture);
    }
    PictureFollows(const PictureFollows&) = delete;
    PictureFollows& operator=(const PictureFollows&) = delete;

  private:
    WindowFace& face_;
};

QString Figure(Extended value) {
    return QString::number(static_cast<double>(value), 'g', 12);
}

// The summary of a Relax, V before and after it, with the verdict on the
// result from the analysis after.
QString SummaryText(const RelaxResult& result, Extended fmax, const StabilityResult& after) {
    QString text = QString::fromStdString(RelaxReport(result, fmax, after));
    if (result.outcome != RelaxOutcome::CannotEvaluate)
        text += QStringLiteral("\n\nV before Relax %1, after %2 (change %3).")
                    .arg(Figure(result.startPotential), Figure(result.potential),
                         Figure(result.potential - result.startPotential));
    return text;
}

bool RelaxMayGoOn(const RelaxResult& result) {
    return result.outcome == RelaxOutcome::IterationLimit ||
           result.outcome == RelaxOutcome::NoProgress;
}

}  // namespace

void TMainForm::Relax1Click() {
    if (engine::SpiralMode || !Face->Allows(Command::Relax))
        return;
    const ActivityScope activity(*Face, Activity::Relax);
    const WindowLoop loop(*this);

    RelaxOptions options;
    options.fmax = RelaxFmax();
    const MovingPoints points = CurrentMovingPoints();
    Relaxation relaxation(options, LawProbe(points));
    QProgressDialog progress(ProgressText(relaxation.Progress()), QStringLiteral("Cancel"), 0, 0,
                             this);
    progress.setWindowTitle(QStringLiteral("Relax"));
    progress.setWindowModality(Qt::NonModal);
    // Exit's key works in the box as in the main window.
    progress.addAction(Exit1);
    progress.setMinimumDuration(0);
    progress.show();
    {
        const PictureFollows follows(*Face, [this, &points, &relaxation] {
            Face->Engine().PlacePoints(PlacedAt(points.slotList, relaxation.Positions()));
        });
        QElapsedTimer slice;
        while (!relaxation.Done()) {
            slice.start();
            while (!relaxation.Done() && slice.elapsed() < kSliceMilliseconds)
                relaxation.Iterate();
            progress.setLabelText(ProgressText(relaxation.Progress()));
            Face->Changed(shown::Picture);
            platform::ProcessMessages();
            if (progress.wasCanceled() || CloseAfterRun)
                return;  // nothing of the model was changed
        }
    }
    progress.hide();
    const RelaxResult result = relaxation.Result();
    if (result.outcome != RelaxOutcome::CannotEvaluate) {
        UndoScope undo(*this, UndoKind::Relax);
        relaxation.Apply();
        Face->Changed(shown::PositionsMoved);
    }
    RelaxSummaryBox::Of(*this).Show(
        SummaryText(result, options.fmax, Face->Engine().Analyse(options.fmax)),
        RelaxMayGoOn(result));
}

void TMainForm::RelaxSettings1Click() {
    auto* dialog = findChild<RelaxSettingsDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new RelaxSettingsDialog(this);
    dialog->Load();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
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
