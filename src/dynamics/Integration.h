// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The semi-implicit Euler integration: sub-steps and steps. The run loop is
// session/Run.h.

#include "model/Extended.h"

namespace quendrel {

// 0.8 while "Cool" is ticked, otherwise 1.
Extended CoolFactor();
// 1.001 while "Warm" is ticked, otherwise 1.
Extended WarmFactor();

enum class SubStepKind { Plain, Cooled, Warmed };

// The last slot a step advances: TaonCount - 8 with "Construction"
// ticked, TaonCount - 4 otherwise.
int MovingRangeEnd(bool construction);

// One sub-step: the update pass over the moving gravons, then the copy-back
// pass into the published state and the view copy. The accelerations come
// from ComputeForcesFast, bit for bit those of ForceX/ForceY/ForceZ; where it
// cannot vouch for them (an error, or a model outside its proven domain) the
// sub-step is done literally, with the same error and partial working state.
void SubStep(SubStepKind kind, bool construction);

// The same sub-step asking ForceX(i), ForceY(i) and ForceZ(i) for every
// component: the reference the fast sub-step is held to.
void LiteralSubStep(SubStepKind kind, bool construction);

// One step's sub-steps: cooled (while "Cool" is ticked), then warmed or plain;
// then the forces of the state it leaves are made ready for the next sub-step,
// with that state's potential energy (PresentForces.h).
void AdvanceOneStep();
// The same step made of literal sub-steps.
void LiteralAdvanceOneStep();

// The step after k; the counter wraps like the 32-bit register it stands for.
Integer NextStepNumber(Integer k);

}  // namespace quendrel
