// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The change of V between two evaluations of the law, as Relax compares
// them. Near a minimum V's sum of some 1,800 pair terms rounds away the
// change of a step; there the work of the mean force along the step (the
// trapezoid rule, exact where V is quadratic) carries the rounding of the
// forces instead, and still tells a step down from a step up.

#include <vector>

#include "structure/LawProbe.h"

namespace quendrel {

// The difference of V from `from` (at fromPositions) to `to` (at
// toPositions), or within the rounding of V the work estimate; both valid.
Extended PotentialChange(const LawValues& from, const std::vector<Extended>& fromPositions,
                         const LawValues& to, const std::vector<Extended>& toPositions);

// Whether to is valid and has a lower V than from, as PotentialChange says.
bool LowersPotential(const LawValues& from, const std::vector<Extended>& fromPositions,
                     const LawValues& to, const std::vector<Extended>& toPositions);

}  // namespace quendrel
