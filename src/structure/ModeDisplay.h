// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A mode shown or exported: the published positions displaced along a mode,
// positions + a sin(phi) mode, always on a copy; the published state is
// never touched. And the files of a stability analysis: the eigenvalues as
// CSV, a mode as a multi-frame Extended XYZ animation for other viewers.

#include <string>

#include "model/Extended.h"
#include "structure/Stability.h"

namespace quendrel {

struct PointPositions {
    PointArray<Extended> x, y, z;
};

// The published positions of every slot, the moving points of the analysis
// displaced by amplitude * sin(phase) along mode number index (0-based, in
// the order of result.modes).
PointPositions DisplacedAlongMode(const StabilityResult& result, std::size_t index,
                                  Extended amplitude, Extended phase);

// "# verdict", a header, then one line per eigenvalue: number (from 1), w^2
// and kind ("internal", "translation", "rotation").
std::string EigenvaluesCsv(const StabilityResult& result);

// frames Extended XYZ frames over one period of the mode: frame f displaced
// by amplitude * sin(2 pi f / frames); every present point as a dummy atom
// "X" with its slot and whether it is held.
std::string ModeAnimationXyz(const StabilityResult& result, std::size_t index, Extended amplitude,
                             int frames = 24);

}  // namespace quendrel
