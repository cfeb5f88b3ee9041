// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A state of the engine as bytes and back, every piece bit for bit: what a
// Python model pickles. The image holds the pieces' own memory, so it is read
// back by the same build of the engine on the same kind of machine; an image
// of another layout, cut short or too long is refused.

#include <string>
#include <string_view>

#include "model/Errors.h"
#include "session/EngineState.h"

namespace quendrel::session {

// Bytes that are not the image of a state of this engine.
class NotAStateImage : public QuendrelError {
  public:
    using QuendrelError::QuendrelError;
};

std::string StateBytes(const EngineState& state);
// Throws NotAStateImage.
EngineState StateFromBytes(std::string_view bytes);

}  // namespace quendrel::session
