// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one writer of what the main window shows. Handlers change the shared
// state and then tell the face what changed (the flags of `shown`); the face
// writes the widgets: the picture, the listing, the parameter fields, the
// file name, the step counter, the scope radios and Construction, and which
// controls may be used now (Go, Null00, Show Images, Undo, Redo, the History
// window's buttons), from the activities under way and their table
// (app/Activities.h). It also brings a run's frames to the screen, and while
// the History window shows a past step, everything that shows or exports the
// model does so for that step (WithShownState).

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QObject>
#include <QString>

#include "app/Activities.h"
#include "dynamics/ui/EnergyRecord.h"
#include "model/Extended.h"
#include "session/Changes.h"
#include "session/Run.h"
#include "session/Session.h"

namespace quendrel {

class TMainForm;
struct ModelState;
struct EnergyTransfers;

namespace shown {
enum Flag : unsigned {
    Picture = 1u << 0,      // the taon picture or the spiral, whichever is shown
    Listing = 1u << 1,      // the listing's rows
    Parameters = 1u << 2,   // the fields of dt and the parameters
    FileName = 1u << 3,     // FName
    StepCounter = 1u << 4,  // LTime
    Scope = 1u << 5,        // the scope radios and Construction
    Controls = 1u << 6,     // what may be used now
    // The model itself changed (its points, parameters, scope, or another
    // model): no widget of its own, but what was worked out from the model
    // before (the modes) is out of date. The other flags say what to write,
    // which a model at rest also asks for (a past step shown, the listing
    // turned to velocities, the view turned).
    Model = 1u << 7,
};
// A model replaced (Open, New, the figures, an undo, start-up): all of it.
constexpr unsigned NewModel =
    Picture | Listing | Parameters | FileName | StepCounter | Scope | Controls | Model;
// The points moved in place (a Relax).
constexpr unsigned PositionsMoved = Picture | Listing | Model;
}  // namespace shown

// The window's changes flagged as the engine's session reports them.
unsigned ShownFlagsOf(session::Change changes);

// It also holds the window's session of the engine: the handlers change the
// engine only through its commands and hand what they changed to Changed;
// and the energy of its runs from the program's start (EnergyRecord), which
// the energy window shows when it is open.
class WindowFace : public QObject, public session::RunObserver {
    Q_OBJECT

  public:
    explicit WindowFace(TMainForm& form);
    ~WindowFace() override;

    session::Session& Engine() { return engine_; }
    EnergyRecord& Energy() { return energy_; }

    // --- What is going on -----------------------------------------------------
    void Begin(Activity activity);
    void End(Activity activity);
    bool Has(Activity activity) const { return activities_.Has(activity); }
    // Whether the command may start now.
    bool Allows(Command command) const { return activities_.Allow(command); }
    // Whether the command's control is enabled. The window system keeps a
    // modal dialog's input from the window, so the controls keep their look
    // behind one; the commands themselves still ask Allows.
    bool Offers(Command command) const {
        return activities_.Without(Activity::ModalDialog).Allow(command);
    }

    // --- What changed ---------------------------------------------------------
    void Changed(unsigned flags);
    void Changed(session::Change changes) { Changed(ShownFlagsOf(changes)); }
    // The one "show the new model" call.
    void ShowNewModel() { Changed(shown::NewModel); }
    // FName shows caption instead of the file name (start-up's square figure).
    void ShowCaption(const QString& caption);
    // A run's frame: LTime while it shows the time, the taon picture, the
    // listing's rows in view while "Show Listing" is ticked (every other
    // frame), the energy window, the tooltip of the point under the mouse and
    // the History window's range. A run asks for it through TMainForm::RunFrames.
    void PresentRun();
    // After each step of a run: asks for the next frame (TMainForm::RunFrames).
    void AfterStep(const session::StepDone& step) override;

    // --- A past step ----------------------------------------------------------
    // The window shows state, the history's step number step, with the
    // energy cooling and warming had moved by then, until ShowPresent.
    void ShowPast(const ModelState& state, const EnergyTransfers& moved, Integer step);
    void ShowPresent();
    bool ShowingPast() const { return past_ != nullptr; }
    // Runs show on the state the window shows: that of the past step while
    // one is shown (the program's own state is put back afterwards), the
    // present one otherwise.
    void WithShownState(const std::function<void()>& show);
    // The energy window's figures: those of the step shown.
    void ShowEnergyOfShownStep();

    // --- The picture's own state ----------------------------------------------
    // While set, every drawing of the taon picture shows the state displace
    // makes of the program's own, which is put back afterwards: a mode moving
    // in the picture, whose frames, turns of the view and exposes all show
    // it. An empty function shows the model again.
    void ShowInPicture(std::function<void()> displace) { pictureState_ = std::move(displace); }
    // Runs draw on the state the picture shows.
    void WithPictureState(const std::function<void()>& draw);

  signals:
    // An activity began or ended: what may be used now changed.
    void ActivitiesChanged();
    // The model changed: announced by every change flagged shown::Model, by
    // each command that changed the model (its undo scope says so) and by
    // each frame of a run.
    void ModelChanged();

  private:
    struct PastStep;
    void ShowControls();
    void ShowStepCounter();

    TMainForm& form_;
    session::Session engine_;
    EnergyRecord energy_;
    Activities activities_;
    std::unique_ptr<PastStep> past_;
    bool insideShownState_ = false;
    bool spiralChosen_ = false;  // a command showed the spiral
    std::function<void()> pictureState_;
};

// An activity for the life of the object, however it ends.
class ActivityScope {
  public:
    ActivityScope(WindowFace& face, Activity activity) : face_(face), activity_(activity) {
        face_.Begin(activity_);
    }
    ~ActivityScope() { face_.End(activity_); }
    ActivityScope(const ActivityScope&) = delete;
    ActivityScope& operator=(const ActivityScope&) = delete;

  private:
    WindowFace& face_;
    Activity activity_;
};

}  // namespace quendrel
