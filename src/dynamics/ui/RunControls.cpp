// SPDX-License-Identifier: GPL-3.0-or-later
// The run controls of the main window: Go/Stop, the velocity reset, the step
// counter display and closing during a run.

#include <QCloseEvent>
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "app/MainForm.h"
#include "app/WindowLoop.h"
#include "dynamics/ui/GoKeyRoles.h"
#include "dynamics/ui/RunFaces.h"
#include "history/ui/UndoScope.h"
#include "platform/ConnectGuarded.h"
#include "platform/Platform.h"
#include "session/EngineView.h"
#include "session/Session.h"
#include "widgets/FrameThrottle.h"

namespace quendrel {

namespace {

const QColor kMaroon(128, 0, 0);

// The run's frames come at most once per frame of the screen; however the run
// ends, the state it leaves is shown at once, its step in LTime too (while the
// time is not shown, LTime keeps its caption only during the run). After a
// floating-point error that is the state of the last completed step, which
// Save would write.
void RunShowingTheEnd(TMainForm& form) {
    const auto showEnd = [&form] {
        form.RunFrames->Flush();
        form.Face->Changed(shown::StepCounter);
        if (engine::ShowList)
            form.Face->Changed(shown::Listing);
    };
    try {
        // Between two steps every handler of the program runs.
        form.Face->Engine().RunUntilStopped([] { platform::ProcessMessages(); });
    } catch (...) {
        showEnd();
        throw;
    }
    showEnd();
}

void StartRun(TMainForm& form) {
    ShowRunningFace(form);
    form.Null00->setText("0");
    SetCaptionColor(*form.Null00, kMaroon);
    try {
        const ActivityScope running(*form.Face, Activity::Run);
        UndoScope undo(form, UndoKind::Run);
        WindowLoop counted(form);
        RunShowingTheEnd(form);
    } catch (...) {
        // An error of the law keeps the running face until the next Go
        // click makes the stop transition.
        if (!form.Face->Engine().Stopped())
            form.Face->Begin(Activity::Run);
        throw;
    }
}

// Served inside the run loop's message processing; the loop ends after the
// step under way.
// The run is over for every command at once: its loop only finishes the
// step under way, and a Go meanwhile starts a nested run.
void StopRun(TMainForm& form) {
    form.Face->Engine().StopRuns();
    form.Face->End(Activity::Run);
    ShowStoppedFace(form);
}

}  // namespace

void TMainForm::GoClick() {
    if (!Face->Engine().Stopped()) {
        if (Face->Allows(Command::StopRun))
            StopRun(*this);
        return;
    }
    if (Face->Allows(Command::StartRun) && TakeOverTypedValues())
        StartRun(*this);
}

void TMainForm::Null00Click() {
    if (engine::SpiralMode || !Face->Engine().Stopped() || !Face->Allows(Command::VelocityReset) ||
        !TakeOverTypedValues())
        return;
    UndoScope undo(*this, UndoKind::VelocityReset);
    session::Session().ZeroVelocities();
    Null00->setText("Yes Null");
    SetCaptionColor(*Null00, kMaroon);
    Face->Changed(shown::Listing);
    // The model at rest is saved under a new name exactly as Save As does it.
    Saveas1Click();
}

void TMainForm::LTimeDblClick() {
    ShowTime = !ShowTime;
}

void TMainForm::ConnectRunControls() {
    ShowGoKind(*this, false);
    RunFrames = new FrameThrottle(*this, [this] { Face->PresentRun(); });
    ListingFrames = new FrameThrottle(
        *this, [this] { FillVisibleListing(); }, 2);
    // Rows scrolled into view during a run show the run's present values.
    connect(DaonsTable->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (ActiveRunLoops > 0 && engine::ShowList)
            platform::Guarded([this] { FillVisibleListing(); });
    });
    platform::ConnectGuarded(Go, &QPushButton::clicked, this, &TMainForm::GoClick);
    platform::ConnectGuarded(Null00, &QToolButton::clicked, this, &TMainForm::Null00Click);
    platform::ConnectGuardedEvent(LTime, QEvent::MouseButtonDblClick, [this] { LTimeDblClick(); });
    GoKeys = new GoKeyRoles(*this);
}

// Closing while a run loop is under way would leave the loop running on in a
// window nobody sees. The close is held back: the run is stopped, the loop
// ends after its step, and the close is carried out once it has returned.
// A changed commentary is offered for saving before the window closes; Cancel
// keeps it open. A trajectory being recorded is finished under its name.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (ActiveRunLoops == 0) {
        CloseAfterRun = false;
        event->setAccepted(OfferCommentarySave());
        if (event->isAccepted())
            FinishRecording(true);
        return;
    }
    event->ignore();
    CloseAfterRun = true;
    if (!Face->Engine().Stopped())
        StopRun(*this);
}

}  // namespace quendrel
