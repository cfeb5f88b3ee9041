// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fast forces of the published state, kept from the end of one step to
// the first sub-step of the next: a step ends by computing the forces of the
// state it leaves, with that state's potential energy, and the next sub-step
// takes them as long as nothing the law reads has changed in between
// (positions, the present slots, A3..D3, the scope, the moving range, the
// rounding mode). A run makes no more force passes than before, and every
// step has its potential energy.

#include <optional>

#include "dynamics/FastForces.h"

namespace quendrel {

// The forces of the published state for the moving range 1..lastMoving,
// computed now or kept from a pass over the very same inputs. nullptr when the
// fast pass cannot vouch for them (ComputeForcesFast returned false): then the
// literal law must be asked.
const ForceTable* FastForcesOfPublishedState(int lastMoving);

// The potential energy of the published state when a fast pass over exactly
// that state is at hand, whatever its moving range.
std::optional<Extended> KeptPotentialOfPublishedState();

}  // namespace quendrel
