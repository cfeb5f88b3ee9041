// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Replay.h"

#include <algorithm>

#include "dynamics/Integration.h"

namespace quendrel {

ProgramStateGuard::ProgramStateGuard()
    : model_(ModelState::Capture()),
      options_(StepOptions::Capture()),
      rotatedX_(RotatedX),
      rotatedY_(RotatedY),
      rotatedZ_(RotatedZ),
      screenX_(ScreenX),
      screenY_(ScreenY),
      rot_(Rot) {}

ProgramStateGuard::~ProgramStateGuard() {
    model_.Restore();
    options_.Apply();
    RotatedX = rotatedX_;
    RotatedY = rotatedY_;
    RotatedZ = rotatedZ_;
    ScreenX = screenX_;
    ScreenY = screenY_;
    Rot = rot_;
}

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
