// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ui/TrajectoryRecording.h"

#include "dynamics/Integration.h"
#include "session/EngineView.h"

namespace quendrel {

// Passes the finished steps of a run to a trajectory file. The first frame is written before the
// run is observed, so a failure there leaves no observer behind. A null file_ marks the recording
// as ended, and later steps are then ignored.
TrajectoryRecording::TrajectoryRecording(session::Run& run, const std::string& name,
                                         std::int64_t every, Failed failed)
    : run_(run), file_(std::make_unique<TrajectoryFile>(name, every)), failed_(std::move(failed)) {
    file_->Record(engine::StepNumber, MovingRangeEnd(engine::Construction), true);
    run_.Observe(*this);
}

TrajectoryRecording::~TrajectoryRecording() {
    run_.Forget(*this);
}

void TrajectoryRecording::AfterStep(const session::StepDone& step) {
    if (!file_)
        return;
    try {
        file_->Record(step.number, MovingRangeEnd(engine::Construction));
    } catch (const InOutError& error) {
        // Stopped before the callback runs, so Active() is already false there.
        Stop();
        failed_(error);
    }
}

void TrajectoryRecording::Finish() {
    // Held in a local so that the recording has ended even if writing the file throws.
    const std::unique_ptr<TrajectoryFile> file = std::move(file_);
    Stop();
    if (file)
        file->Finish();
}

void TrajectoryRecording::Stop() {
    file_.reset();
    run_.Forget(*this);
}

}  // namespace quendrel
