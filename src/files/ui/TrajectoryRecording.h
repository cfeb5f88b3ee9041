// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Record Trajectory of the main window: a trajectory file that takes every
// step of the window's runs, from the state it starts at until it is
// finished. A write that fails ends the recording there; the runs go on.

#include <functional>
#include <memory>
#include <string>

#include "files/TrajectoryFile.h"
#include "model/Errors.h"
#include "session/Run.h"

namespace quendrel {

class TrajectoryRecording : public session::RunObserver {
  public:
    using Failed = std::function<void(const InOutError& error)>;
    // Opens name (under a temporary name until Finish) with the present state
    // as its first frame and observes run. Throws InOutError.
    TrajectoryRecording(session::Run& run, const std::string& name, std::int64_t every,
                        Failed failed);
    ~TrajectoryRecording() override;
    TrajectoryRecording(const TrajectoryRecording&) = delete;
    TrajectoryRecording& operator=(const TrajectoryRecording&) = delete;

    void AfterStep(const session::StepDone& step) override;
    // Whether it still records: not finished and no write failed.
    bool Active() const { return file_ != nullptr; }
    // Writes the file under its name. Throws InOutError.
    void Finish();

  private:
    void Stop();

    session::Run& run_;
    std::unique_ptr<TrajectoryFile> file_;
    Failed failed_;
};

}  // namespace quendrel
