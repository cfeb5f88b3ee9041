// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A straight run through the real run loop, recording its history as the
// window does and keeping every state it passed through, with option changes
// made between steps.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "dynamics/Energy.h"
#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "history/RunHistory.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "support/TestSupport.h"

namespace quendrel::testing {

// lattice60 set moving fast enough that its pairs sweep through the law.
inline void LoadShakenLattice() {
    ResetGlobalState();
    TaonCount = 60;
    ReadModelFile((ModelsDir() / "lattice60.var").string());
    UnpackModelRecord();
    TimeStep = 0.02L;
}

// Records each step into history and stops after the given number of steps;
// changes[k] runs between step k and step k + 1, as a click would.
class RecordingRun : public RunHost {
  public:
    RecordingRun(RunHistory& history, std::int64_t steps) : history_(history), steps_(steps) {}

    std::map<std::int64_t, std::function<void()>> changes;
    // The state after each step, from the state the run started with, and
    // the energy cooling and warming had moved by then.
    std::vector<ModelState> states;
    std::vector<EnergyTransfers> moved;

    // Runs on from the program's state, which must be the last one kept.
    void Run() {
        if (states.empty()) {
            states.push_back(ModelState::Capture());
            moved.push_back(EnergyMoved);
        }
        done_ = 0;
        Stopped = false;
        RunLoop(StepNumber, *this);
    }

    void ShowStepNumber(Integer) override {}
    // Records the step; a derived run may draw it as well.
    void RedrawPicture() override {
        history_.RecordStep();
        states.push_back(ModelState::Capture());
        moved.push_back(EnergyMoved);
    }
    void RefreshListing() override {}
    void ProcessMessages() override {
        ++done_;
        const std::int64_t at = static_cast<std::int64_t>(states.size()) - 1;
        if (const auto change = changes.find(at); change != changes.end())
            change->second();
        if (done_ == steps_)
            Stopped = true;
    }

  private:
    RunHistory& history_;
    std::int64_t steps_;
    std::int64_t done_ = 0;
};

}  // namespace quendrel::testing
