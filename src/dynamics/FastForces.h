#pragma once

// The accelerations of every moving point for one sub-step, computed with one
// radial factor per pair of points and the pair factors split over both
// cores, yet equal bit for bit to ForceX(i), ForceY(i) and ForceZ(i).

#include "model/Extended.h"

namespace quendrel {

// The accelerations of one sub-step, by slot and axis (0: X, 1: Y, 2: Z).
struct ForceTable {
    Extended force[kMaxTaons + 1][3];
};

// Computes the force of every gravon in slots 1..lastMoving from the
// published positions. Returns false, leaving the model untouched, when the
// model lies outside the domain where the result is proven literal
// (FastLawDomainHolds) or when any operation raised division by zero, an
// invalid operation or overflow: then the literal law must be asked instead,
// which throws for the first failing operation.
bool ComputeForcesFast(int lastMoving, ForceTable& table);

}  // namespace quendrel
