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

// The published positions of every slot, the points of slotList placed at
// positions (laid out as MovingPositions): a state Relax has reached, shown
// before it is applied.
PointPositions PlacedAt(const std::vector<int>& slotList, const std::vector<Extended>& positions);

// A mode's angular frequency w, in the model's units of 1/time, and its
// period in steps of dt, 2 pi / (w dt). A rigid-body mode has w = 0 (its w^2
// is the rounding of the differences), an unstable one an imaginary w; only
// a stable internal mode has a period.
struct ModeFrequency {
    Extended omega = 0;  // |w|
    bool imaginary = false;
    bool hasPeriod = false;
    Extended periodSteps = 0;
};
ModeFrequency FrequencyOf(const Mode& mode, Extended dt);
// w as written: "0", "12.3" or "12.3i", exact to the last digit.
std::string OmegaText(const ModeFrequency& frequency);

// "# verdict", a header, then one line per eigenvalue: number (from 1), w^2,
// kind ("internal", "translation", "rotation"), w (OmegaText) and the period
// in steps of the model's dt (empty where there is none).
std::string EigenvaluesCsv(const StabilityResult& result);

// frames Extended XYZ frames over one period of the mode: frame f displaced
// by amplitude * sin(2 pi f / frames); every present point as a dummy atom
// "X" with its slot and whether it is held.
std::string ModeAnimationXyz(const StabilityResult& result, std::size_t index, Extended amplitude,
                             int frames = 24);

}  // namespace quendrel
