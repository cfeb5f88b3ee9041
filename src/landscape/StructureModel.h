// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A structure of a landscape as a model: the law's parameters, scope,
// "Construction" and dt, the held points where the law holds them, the moving
// points at the structure's exact positions, every point at rest.

#include "landscape/LandscapeDatabase.h"
#include "session/BoundSession.h"

namespace quendrel::landscape {

void PutStructure(session::BoundSession& model, const LandscapeLaw& law,
                  const StructureRecord& structure);

}  // namespace quendrel::landscape
