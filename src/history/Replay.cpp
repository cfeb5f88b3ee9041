// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Replay.h"

#include <algorithm>

#include "dynamics/Integration.h"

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
    while (at < position) {
        ++at;
        history_.OptionsAt(at).Apply();
        AdvanceOneStep();
        StepNumber = NextStepNumber(StepNumber);
        ++stepsReplayed_;
    }
    cursor_ = ModelState::Capture();
    cursorMoved_ = EnergyMoved;
    cursorPosition_ = position;
    return *cursor_;
}

}  // namespace quendrel
