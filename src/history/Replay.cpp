// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Replay.h"

#include <algorithm>

#include "dynamics/Integration.h"

namespace quendrel {

ModelState Replayer::StateAt(std::int64_t position) {
    position = std::clamp<std::int64_t>(position, 0, history_.LastPosition());
    const RunHistory::Checkpoint& nearest = history_.NearestCheckpoint(position);
    const bool goOn = cursor_ && cursorPosition_ <= position && cursorPosition_ > nearest.position;
    const ModelState start = goOn ? *cursor_ : nearest.state.Unpack();
    std::int64_t at = goOn ? cursorPosition_ : nearest.position;

    ProgramStateGuard guard;
    start.Restore();
    while (at < position) {
        ++at;
        history_.OptionsAt(at).Apply();
        AdvanceOneStep();
        StepNumber = NextStepNumber(StepNumber);
        ++stepsReplayed_;
    }
    cursor_ = ModelState::Capture();
    cursorPosition_ = position;
    return *cursor_;
}

}  // namespace quendrel
