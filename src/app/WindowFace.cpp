// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowFace.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "app/MainForm.h"
#include "dynamics/Energy.h"
#include "dynamics/EnergySeries.h"
#include "dynamics/ui/EnergyWindow.h"
#include "history/Replay.h"
#include "history/ui/ModelUndo.h"
#include "model/ModelState.h"
#include "model/PictureState.h"
#include "platform/Platform.h"
#include "session/EngineView.h"
#include "view/ui/PointPicking.h"
#include "widgets/FrameThrottle.h"

namespace quendrel {

// The step shown, with the pixels its picture put its points at, for the
// tooltip and the measurement.
struct WindowFace::PastStep {
    ModelState state;
    EnergyTransfers moved;
    Integer step = 0;
    // Starts as a copy of the current pixels; WithShownState writes back what a drawing of this
    // step leaves in ScreenX and ScreenY.
    PointArray<Integer> screenX{}, screenY{};
};

// Ors together the flags of each change present, so overlapping changes ask for a display once:
// Numbers with Scope gives Parameters, Scope and a single Model.
unsigned ShownFlagsOf(session::Change changes) {
    using session::Change;
    constexpr std::pair<Change, unsigned> kShown[] = {
        {Change::Model, shown::NewModel},
        {Change::Positions, shown::PositionsMoved},
        {Change::Numbers, shown::Parameters | shown::Model},
        {Change::Scope, shown::Scope | shown::Model},
        {Change::FileName, shown::FileName},
        {Change::Stepped, shown::StepCounter | shown::PositionsMoved},
    };
    unsigned flags = 0;
    for (const auto& [change, shownFlags] : kShown) {
        if (session::Has(changes, change))
            flags |= shownFlags;
    }
    return flags;
}

WindowFace::WindowFace(TMainForm& form)
    : QObject(&form), form_(form), energy_(EnergyKeptSamples()) {
    engine_.run().Observe(energy_);
    engine_.run().Observe(*this, session::Stage::Present);
    // Every modal dialog of the program keeps the window's commands waiting.
    platform::ObserveModalDialogs(this, [this](bool begins) {
        if (begins)
            Begin(Activity::ModalDialog);
        else
            End(Activity::ModalDialog);
    });
}

// The registered callback captures this object, so it must be withdrawn before the object goes.
WindowFace::~WindowFace() {
    platform::StopObservingModalDialogs(this);
}

// A modal dialog changes nothing the controls offer (see Offers), so its
// start and end leave the window's controls as they were.
void WindowFace::Begin(Activity activity) {
    // The activity is recorded before the controls are refreshed, because ShowControls decides
    // from the activities in force.
    activities_.Begin(activity);
    if (activity != Activity::ModalDialog)
        ShowControls();
}

void WindowFace::End(Activity activity) {
    activities_.End(activity);
    if (activity != Activity::ModalDialog)
        ShowControls();
}

// Brings the displays named by the flags up to date, in a fixed order. The spiral choice is
// settled first, since ShowControls reads it, and ModelChanged goes out last, when the window's
// own displays already agree with the engine. ShowPast and ShowPresent pass Picture without
// Controls, so browsing steps leaves the spiral choice alone.
void WindowFace::Changed(unsigned flags) {
    // A command showing another model or the spiral decides whether the
    // velocity reset is offered; the spiral of start-up leaves it on.
    if ((flags & shown::Picture) && (flags & shown::Controls))
        spiralChosen_ = engine::SpiralMode;
    if (flags & shown::Controls)
        ShowControls();
    if (flags & shown::FileName)
        form_.FName->setText(platform::FromEightBit(engine::FileName));
    if (flags & shown::StepCounter)
        ShowStepCounter();
    if (flags & shown::Scope) {
        // setChecked emits toggled when the state changes; the blockers keep the engine's scope
        // from coming back as a choice of the user's. They last until the end of this block.
        const QSignalBlocker blockTaoscope(form_.Taoscope);
        const QSignalBlocker blockGravoscope(form_.Gravoscope);
        const QSignalBlocker blockConstruction(form_.Construction);
        form_.Taoscope->setChecked(engine::Taoscope);
        form_.Gravoscope->setChecked(!engine::Taoscope);
        form_.Construction->setChecked(engine::Construction);
    }
    if (flags & shown::Parameters)
        form_.ShowParameters();
    if (flags & shown::Listing)
        form_.FillListing();
    if (flags & shown::Picture)
        form_.RedrawPicture();
    if (flags & shown::Model)
        emit ModelChanged();
}

void WindowFace::ShowCaption(const QString& caption) {
    form_.FName->setText(caption);
}

// A past step on show takes precedence over the engine's own step number.
void WindowFace::ShowStepCounter() {
    form_.LTime->setText(QString::number(past_ ? past_->step : engine::StepNumber));
}

void WindowFace::ShowControls() {
    const auto allows = [this](Command command) { return Offers(command); };
    const bool running = Has(Activity::Run);
    // During a run the button depends on whether stopping is allowed, otherwise on whether
    // starting is, and the spiral cannot be run.
    form_.Go->setEnabled(running ? allows(Command::StopRun)
                                 : allows(Command::StartRun) && !engine::SpiralMode);
    // Depends on the choice remembered in Changed, not on SpiralMode, which start-up may set
    // without disabling this button.
    form_.Null00->setEnabled(allows(Command::VelocityReset) && !spiralChosen_);
    // The submenu stays usable while at least one of its two figures may be shown; its action is
    // the entry seen in the parent menu.
    const bool figures = allows(Command::Taons) || allows(Command::Spiral);
    form_.Images->setEnabled(figures);
    form_.Images->menuAction()->setEnabled(figures);
    const std::pair<QAction*, Command> actions[] = {
        {form_.New1, Command::New},
        {form_.Open1, Command::Open},
        {form_.OpenExample1, Command::Open},
        {form_.OpenRecent1->menuAction(), Command::Open},
        {form_.Save1, Command::Save},
        {form_.Saveas1, Command::SaveAs},
        {form_.ExportPicture1, Command::ExportPicture},
        {form_.ExportListing1, Command::ExportListing},
        {form_.RecordTrajectory1, Command::RecordTrajectory},
        {form_.Daons1, Command::Taons},
        {form_.Spiral1, Command::Spiral},
    };
    // The structure's commands are for a model, not for the spiral.
    form_.Relax1->setEnabled(allows(Command::Relax) && !engine::SpiralMode);
    form_.StabilityModes1->setEnabled(allows(Command::Analyse) && !engine::SpiralMode);
    for (const auto& [action, command] : actions)
        action->setEnabled(allows(command));
    const bool typing = allows(Command::TypedValue);
    // Read-only instead of disabled, so the values can still be selected and copied. These are the
    // five fields that take typed values over.
    for (QLineEdit* field : {form_.EditDT, form_.EditA3, form_.EditB3, form_.EditC3, form_.EditD3})
        field->setReadOnly(!typing);
    const bool scope = allows(Command::Scope);
    for (QWidget* control :
         {static_cast<QWidget*>(form_.Taoscope), static_cast<QWidget*>(form_.Gravoscope),
          static_cast<QWidget*>(form_.Construction)})
        control->setEnabled(scope);
    // Controls can be refreshed while the energy window or the undo does not exist, hence the
    // checks.
    if (form_.EnergyForm)
        form_.EnergyForm->ClearButton->setEnabled(allows(Command::ClearEnergy));
    if (form_.Undo)
        form_.Undo->UpdateActions();
    emit ActivitiesChanged();
}

// Brings the window up to the state the run has reached. It draws the taons directly, as a run
// cannot be started in spiral mode. The listing is merely requested from its own throttle, and the
// energy window is updated only while visible.
void WindowFace::PresentRun() {
    emit ModelChanged();
    if (form_.ShowTime)
        ShowStepCounter();
    form_.DrawTaons();
    if (engine::ShowList)
        form_.ListingFrames->Request();
    if (form_.EnergyForm && form_.EnergyForm->isVisible())
        form_.EnergyForm->ShowFrame();
    if (form_.Picker)
        form_.Picker->RefreshTip();
    form_.Undo->ShowRunProgress();
}

// Runs for each step, so it just places a request and leaves the drawing to the throttle.
void WindowFace::AfterStep(const session::StepDone&) {
    form_.RunFrames->Request();
}

// Shows a recorded step in place of the present one. The activity begins only on entering the
// past: going from step 10 to step 20 replaces past_ but begins nothing, so the single End in
// ShowPresent matches it.
void WindowFace::ShowPast(const ModelState& state, const EnergyTransfers& moved, Integer step) {
    const bool first = !past_;
    past_ = std::make_unique<PastStep>(PastStep{state, moved, step, ScreenX, ScreenY});
    if (first)
        Begin(Activity::PastStep);
    Changed(shown::Picture | shown::Listing | shown::StepCounter);
    ShowEnergyOfShownStep();
}

void WindowFace::ShowPresent() {
    if (!past_)
        return;
    // Dropped before the displays are refreshed, so that they read the live state again.
    past_.reset();
    End(Activity::PastStep);
    Changed(shown::Picture | shown::Listing | shown::StepCounter);
    ShowEnergyOfShownStep();
}

void WindowFace::ShowEnergyOfShownStep() {
    EnergyWindow* energy = form_.EnergyForm;
    if (!energy)
        return;
    if (!past_) {
        energy->ShowStep(std::nullopt);
        return;
    }
    const Integer step = past_->step;
    // The measurement reads the program's state, so it has to run while the past step is in place;
    // outside the past the window gets no step at all.
    WithShownState([energy, step] { energy->ShowStep(EnergySeries::Measure(step)); });
}

// Runs show with the past step put in place of the program's state, or directly when the present
// is shown. A nested call, such as a listing filled inside another shown state, also runs
// directly, because the past step is already in place.
void WindowFace::WithShownState(const std::function<void()>& show) {
    if (!past_ || insideShownState_) {
        show();
        return;
    }
    // A destructor clears the flag, so it falls back even when show throws. Being declared before
    // the guard, it is destroyed after it.
    struct Inside {
        bool& flag;
        explicit Inside(bool& f) : flag(f) { flag = true; }
        ~Inside() { flag = false; }
    } inside(insideShownState_);
    // Must be taken before Restore overwrites the state it guards.
    const ProgramStateGuard guard;
    past_->state.Restore();
    EnergyMoved = past_->moved;
    ScreenX = past_->screenX;
    ScreenY = past_->screenY;
    show();
    // Copied while the past state is still in place, so the tooltip and the measurement find the
    // points where this picture put them.
    past_->screenX = ScreenX;
    past_->screenY = ScreenY;
}

// Applies pictureState_, when set, on top of the shown state and under a guard of its own, so the
// order is past step first, then the picture's changes, then the drawing.
void WindowFace::WithPictureState(const std::function<void()>& draw) {
    WithShownState([this, &draw] {
        if (!pictureState_) {
            draw();
            return;
        }
        const ProgramStateGuard guard;
        pictureState_();
        draw();
    });
}

}  // namespace quendrel
