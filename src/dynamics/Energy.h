// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy of the model, points of unit mass:
// - kinetic K = 1/2 sum (u^2 + v^2 + w^2) over the present points of the
//   moving range (held points are left out, whatever velocity they store);
// - potential V = sum over present pairs i < j of q(i, j) A3 U(r_ij), with q
//   the law's pair factor and U the pair potential (-s at r = 0);
// - total E = K + V;
// - the energy moved by the velocity factors of cooled and warmed sub-steps:
//   1/2 sum (f^2 - 1)(u^2 + v^2 + w^2) over the moving points, with f the
//   sub-step's factor and the velocities before it.
// Nothing here raises an error or leaves a floating-point flag behind.

#include "dynamics/Integration.h"
#include "model/Extended.h"

namespace quendrel {

struct EnergyFigures {
    Extended kinetic = 0;
    Extended potential = 0;
    Extended total = 0;
};

// K of the published velocities; the moving range by "Construction" now.
Extended KineticEnergy();

// V of the published positions: from the forces of the state when a step has
// just made them (PresentForces.h), otherwise summed pair by pair.
Extended PotentialEnergy();

// V summed pair by pair over the present pairs whose slots are both
// firstSlot or above, each pair's q A3 U(r).
Extended PairsPotentialFrom(int firstSlot);

// K, V and E of the published state.
EnergyFigures PresentEnergy();

// The energy the velocity factors moved since the last ResetEnergyTransfers
// (or the program's start): taken out by cooled sub-steps, put in by warmed
// ones (both positive for the factors below and above 1 the sub-steps use).
struct EnergyTransfers {
    Extended removedByCooling = 0;
    Extended addedByWarming = 0;
};
// The totals themselves: engine state (session/EngineState.h lists them), so
// that a replay, an undo and a Python model put them back with the points.
extern EnergyTransfers EnergyMoved;
EnergyTransfers TransfersSoFar();
// Counts the energy moved from 0 again.
void ResetEnergyTransfers();

// Books a cooled or warmed sub-step with velocity factor f over the moving
// range 1..lastMoving, before the sub-step changes the working velocities.
void CountVelocityFactor(SubStepKind kind, Extended f, int lastMoving);

// Two points measured: their distance, the pair's part of V, q A3 U(r), and
// its force q A3 F(r) (positive pushes them apart; not a number at r = 0).
struct PairMeasurement {
    Extended distance = 0;
    Extended potential = 0;
    Extended force = 0;
};
PairMeasurement MeasurePair(int a, int b);

}  // namespace quendrel
