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
#include "files/ModelFile.h"
#include "history/RunHistory.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "session/Session.h"
#include "support/TestSupport.h"

namespace quendrel::testing {

// Records each step into history and stops after the given number of steps;
// changes[k] runs between step k and step k + 1, as a click would.
class RecordingRun : public session::RunObserver {
  public:
    RecordingRun(RunHistory& history, std::int64_t steps) : history_(history), steps_(steps) {
        session_.run().Observe(*this);
    }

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
        session_.RunUntilStopped([this] { BetweenSteps(); });
    }

    // Records the step.
    void AfterStep(const session::StepDone&) override {
        history_.RecordStep();
        states.push_back(ModelState::Capture());
        moved.push_back(EnergyMoved);
    }

  private:
    void BetweenSteps() {
        ++done_;
        const std::int64_t at = static_cast<std::int64_t>(states.size()) - 1;
        if (const auto change = changes.find(at); change != changes.end())
            change->second();
        if (done_ == steps_)
            session_.StopRuns();
    }

    session::Session session_;
    RunHistory& history_;
    std::int64_t steps_;
    std::int64_t done_ = 0;
};

}  // namespace quendrel::testing
