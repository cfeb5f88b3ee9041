// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Activities.h"

#include <algorithm>

namespace quendrel {

namespace {

// Y: the activity lets the command start; - : it does not.
//
// A run keeps the model changing: the commands for a model at rest (the
// figures, the velocity reset), undo and the history's own commands wait for
// its end; Open, New, Save and the typed values may interrupt it, as always.
// A past step shown is for looking: what would change or save the model is
// off until the History window shows the last step again or Continue makes
// the step the present. A movie export reads the history: nothing may cut it
// or begin another (undo, the model commands, a run, Continue, a second
// export). A recording follows whatever the window does. A modal dialog keeps
// every command of the window waiting (the window system keeps its input from
// the window; queued commands ask as well). A relaxation moves the points as
// a run does. A mode moving in the picture is for looking, as a past step
// shown is: what would change, replace or save the model, or show another
// state in the picture, is off until Stop or the modes window's closing ends
// it; turning the view and the exports of what is shown stay. A mode is
// animated only from a model at rest in the present. The energy window's
// Clear starts the series again at the present state: not while the window
// shows another state (a past step, whose figures the series would no longer
// hold, or a mode moving).
struct Row {
    Command command;
    const char* allowedBy;  // Run, PastStep, MovieExport, Recording, ModalDialog, Relax,
                            // ModeAnimation
};

constexpr Row kTable[] = {
    // clang-format off
    //                            R P M R M R M
    //                            u a o e o e o
    //                            n s v c d l d
    {Command::StartRun,          "- - - Y - - -"},
    {Command::StopRun,           "Y Y Y Y - Y Y"},
    {Command::VelocityReset,     "- - - Y - - -"},
    {Command::Open,              "Y - - Y - - -"},
    {Command::New,               "Y - - Y - - -"},
    {Command::Save,              "Y - Y Y - - -"},
    {Command::SaveAs,            "Y - Y Y - - -"},
    {Command::ExportPicture,     "Y Y Y Y - Y Y"},
    {Command::ExportListing,     "Y Y Y Y - Y Y"},
    {Command::RecordTrajectory,  "Y - Y Y - Y -"},
    {Command::Exit,              "Y Y Y Y - Y Y"},
    {Command::Taons,             "- - - Y - - -"},
    {Command::Spiral,            "- - - Y - - -"},
    {Command::Undo,              "- - - Y - - -"},
    {Command::Redo,              "- - - Y - - -"},
    {Command::TypedValue,        "Y - - Y - - -"},
    {Command::Scope,             "Y - Y Y - - -"},
    {Command::View,              "Y Y Y Y - Y Y"},
    {Command::ShowPastStep,      "Y Y - Y - - -"},
    {Command::ContinueFromHere,  "- Y - Y - - -"},
    {Command::ExportMovie,       "- Y - Y - - Y"},
    {Command::Relax,             "- - - Y - - -"},
    {Command::Analyse,           "- - - Y - - -"},
    {Command::AnimateMode,       "- - Y Y - - Y"},
    {Command::ClearEnergy,       "Y - Y Y - Y -"},
    // clang-format on
};

static_assert(std::size(kTable) == kCommandCount, "one row per command");

constexpr bool RowsInOrder() {
    for (std::size_t k = 0; k < std::size(kTable); ++k) {
        if (static_cast<std::size_t>(kTable[k].command) != k)
            return false;
    }
    return true;
}
static_assert(RowsInOrder(), "rows in the order of Command");

constexpr const char* kActivityNames[] = {"Run",         "PastStep", "MovieExport",  "Recording",
                                          "ModalDialog", "Relax",    "ModeAnimation"};
static_assert(std::size(kActivityNames) == kActivityCount);

constexpr const char* kCommandNames[] = {
    "StartRun",    "StopRun", "VelocityReset", "Open",          "New",
    "Save",        "SaveAs",  "ExportPicture", "ExportListing", "RecordTrajectory",
    "Exit",        "Taons",   "Spiral",        "Undo",          "Redo",
    "TypedValue",  "Scope",   "View",          "ShowPastStep",  "ContinueFromHere",
    "ExportMovie", "Relax",   "Analyse",       "AnimateMode",   "ClearEnergy"};
static_assert(std::size(kCommandNames) == kCommandCount);

}  // namespace

bool ActivityAllows(Activity activity, Command command) {
    const char* marks = kTable[static_cast<std::size_t>(command)].allowedBy;
    return marks[2 * static_cast<std::size_t>(activity)] == 'Y';
}

const char* ActivityName(Activity activity) {
    return kActivityNames[static_cast<std::size_t>(activity)];
}

const char* CommandName(Command command) {
    return kCommandNames[static_cast<std::size_t>(command)];
}

bool Activities::Idle() const {
    return std::all_of(counts_.begin(), counts_.end(), [](int count) { return count == 0; });
}

bool Activities::Allow(Command command) const {
    for (std::size_t a = 0; a < kActivityCount; ++a) {
        if (counts_[a] > 0 && !ActivityAllows(static_cast<Activity>(a), command))
            return false;
    }
    return true;
}

}  // namespace quendrel
