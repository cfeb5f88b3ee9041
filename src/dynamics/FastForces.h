// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The accelerations of every moving point for one sub-step, computed with one
// radial factor per pair of points and the pair factors split over both
// cores, yet equal bit for bit to ForceX(i), ForceY(i) and ForceZ(i).

#include "model/Extended.h"

namespace quendrel {

// The accelerations of one sub-step, by slot and axis (0: X, 1: Y, 2: Z), and
// the potential energy of the positions they come from: q A3 U(r) summed over
// every pair of present points.
struct ForceTable {
    Extended force[kMaxTaons + 1][3];
    Extended potential;
};

// Computes the force of every gravon in slots 1..lastMoving from the
// published positions. Returns false, leaving the model untouched, when the
// model lies outside the domain where the result is proven literal
// (FastLawDomainHolds) or when any operation raised division by zero, an
// invalid operation or overflow: then the literal law must be asked instead,
// which throws for the first failing operation.
// Without withPotential the pass leaves the potential energy out (0): for
// the forces alone (a model's forces() in Python) and the benchmark of what
// the energy costs.
bool ComputeForcesFast(int lastMoving, ForceTable& table, bool withPotential = true);

// The distance between the published positions of slots a and b.
Extended PairDistance(int a, int b);

}  // namespace quendrel
