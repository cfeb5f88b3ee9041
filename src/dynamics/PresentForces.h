// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fast forces of the published state, kept from the end of one step to
// the first sub-step of the next: a step ends by computing the forces of the
// state it leaves, with that state's potential energy, and the next sub-step
// takes them as long as nothing the law reads has changed in between
// (positions, the present slots, A3..D3, the scope, the moving range, the
// rounding mode). A run makes no more force passes than before, and every
// step has its potential energy.

#include <array>
#include <optional>

#include "dynamics/FastForces.h"
#include "model/Extended.h"

namespace quendrel {

// The significant bytes of an Extended: equal bytes, equal value and sign.
using ExtendedBits = std::array<unsigned char, 10>;

// Everything the fast pass reads.
struct LawInputs {
    int taonCount = 0;
    int lastMoving = 0;
    int rounding = 0;
    bool taoscope = false;
    std::array<ExtendedBits, 4> parameters{};  // A3, B3, C3, D3
    std::array<Flag, kMaxTaons + 1> present{};
    std::array<std::array<ExtendedBits, 3>, kMaxTaons + 1> position{};

    bool operator==(const LawInputs&) const = default;

    // The same inputs but for the moving range.
    bool SameStateAs(const LawInputs& other) const {
        LawInputs moved = other;
        moved.lastMoving = lastMoving;
        return *this == moved;
    }
};

// The last fast pass and what it was made of. It decides which sum the
// potential energy comes from, so it is engine state (session/EngineState.h
// lists it), not a cache that could be dropped.
struct KeptForcePass {
    bool valid = false;  // a pass was made over inputs
    bool vouched = false;
    LawInputs inputs;
    ForceTable table;
};
extern KeptForcePass KeptForces;

// Whether two kept passes are the same, bit for bit in every significant byte.
bool SamePass(const KeptForcePass& a, const KeptForcePass& b);

// The forces of the published state for the moving range 1..lastMoving,
// computed now or kept from a pass over the very same inputs. nullptr when the
// fast pass cannot vouch for them (ComputeForcesFast returned false): then the
// literal law must be asked.
const ForceTable* FastForcesOfPublishedState(int lastMoving);

// The potential energy of the published state when a fast pass over exactly
// that state is at hand, whatever its moving range.
std::optional<Extended> KeptPotentialOfPublishedState();

}  // namespace quendrel
