// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Replay.h"

#include <algorithm>

#include "session/Run.h"

namespace quendrel {

ModelState Replayer::StateAt(std::int64_t position) {
    position = std::clamp<std::int64_t>(position, 0, history_.LastPosition());
    const RunHistory::Checkpoint& nearest = history_.NearestCheckpoint(position);
    const bool goOn = cursor_ && cursorPosition_ <= position && cursorPosition_ > nearest.position;
    const ModelState start = goOn ? *cursor_ : nearest.state->Unpack();
    std::int64_t at = goOn ? cursorPosition_ : nearest.position;

    ProgramStateGuard guard;
    start.Restore();
    // The steps count the energy their cooling and warming move on from there.
    EnergyMoved = goOn ? cursorMoved_ : nearest.moved;
    if (at < position) {
        // Each step runs with the options the log has for it.
        history_.OptionsAt(at + 1).Apply();
        session::StepFunction nextOptions([&](const session::StepDone&) {
            ++at;
            ++stepsReplayed_;
            if (at < position)
                history_.OptionsAt(at + 1).Apply();
        });
        session::Run run;
        run.Observe(nextOptions);
        run.Steps(position - at);
    }
    cursor_ = ModelState::Capture();
    cursorMoved_ = EnergyMoved;
    cursorPosition_ = position;
    return *cursor_;
}

}  // namespace quendrel
