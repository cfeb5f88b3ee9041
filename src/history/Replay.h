// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reproducing the steps of a history exactly: from the nearest checkpoint the
// steps in between are made again with the logged options, on the program's
// variables, and everything the steps and the pictures touch is put back
// afterwards.

#include <cstdint>
#include <optional>

#include "history/RunHistory.h"
#include "history/StepOptions.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "session/EngineState.h"

namespace quendrel {

// Keeps the engine's whole state list for the life of the object and puts it
// back at its end, however it ends.
class ProgramStateGuard {
  public:
    ProgramStateGuard() : kept_(EngineState::Capture()) {}
    ~ProgramStateGuard() { kept_.Restore(); }
    ProgramStateGuard(const ProgramStateGuard&) = delete;
    ProgramStateGuard& operator=(const ProgramStateGuard&) = delete;

  private:
    EngineState kept_;
};

// Reproduces positions of one history. Going forward from the last position
// it reproduced, it goes on from there instead of from a checkpoint, so that
// a movie costs one pass over the history.
class Replayer {
  public:
    explicit Replayer(const RunHistory& history) : history_(history) {}

    // The state at position (clamped to the history), bit for bit the state
    // the run had there. The program's own state is unchanged afterwards.
    ModelState StateAt(std::int64_t position);
    // The energy cooling and warming had moved at the position of the last
    // StateAt, as the run counted it there.
    const EnergyTransfers& EnergyMovedThere() const { return cursorMoved_; }

    // Steps made again by the calls so far.
    std::int64_t StepsReplayed() const { return stepsReplayed_; }

  private:
    const RunHistory& history_;
    std::optional<ModelState> cursor_;
    EnergyTransfers cursorMoved_;
    std::int64_t cursorPosition_ = 0;
    std::int64_t stepsReplayed_ = 0;
};

}  // namespace quendrel
