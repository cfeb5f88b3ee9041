// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What is going on in the main window, and the one rule for what may start
// now. Each activity forbids some commands; a command may start when no
// activity under way forbids it. The rule is the table in Activities.cpp:
// a new activity is a new column of it, a new command a new row.

#include <array>
#include <cstddef>

namespace quendrel {

enum class Activity {
    Run,            // a run of the model (Go until Stop)
    PastStep,       // the History window shows a step before the last
    MovieExport,    // a movie is being written from the history
    Recording,      // a trajectory is being recorded
    ModalDialog,    // a dialog of the main window waits for its answer
    Relax,          // a relaxation of the structure
    ModeAnimation,  // a mode of the structure moves in the picture
    Count
};

enum class Command {
    StartRun,  // Go, Enter
    StopRun,   // Stop, Esc
    VelocityReset,
    Open,
    New,
    Save,
    SaveAs,
    ExportPicture,
    ExportListing,
    RecordTrajectory,
    Exit,
    Taons,
    Spiral,
    Undo,
    Redo,
    TypedValue,  // dt and the parameters typed into their fields
    Scope,       // the scope radios and Construction
    View,        // turning, zooming, moving the picture
    ShowPastStep,
    ContinueFromHere,
    ExportMovie,
    Relax,
    Analyse,      // Stability and Modes
    AnimateMode,  // selecting a mode in the modes window
    ClearEnergy,  // the energy window's Clear
    Count
};

constexpr std::size_t kActivityCount = static_cast<std::size_t>(Activity::Count);
constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count);

// Whether activity leaves command free to start.
bool ActivityAllows(Activity activity, Command command);

const char* ActivityName(Activity activity);
const char* CommandName(Command command);

// The activities under way, each counted (a run started inside a run nests).
class Activities {
  public:
    void Begin(Activity activity) { ++counts_[Index(activity)]; }
    void End(Activity activity) {
        if (counts_[Index(activity)] > 0)
            --counts_[Index(activity)];
    }
    bool Has(Activity activity) const { return counts_[Index(activity)] > 0; }
    bool Idle() const;
    // No activity under way forbids the command.
    bool Allow(Command command) const;
    // The same activities without the one named.
    Activities Without(Activity activity) const {
        Activities rest = *this;
        rest.counts_[Index(activity)] = 0;
        return rest;
    }

  private:
    static std::size_t Index(Activity activity) { return static_cast<std::size_t>(activity); }
    std::array<int, kActivityCount> counts_{};
};

}  // namespace quendrel
