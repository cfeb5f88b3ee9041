// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/PresentForces.h"

#include <array>
#include <cfenv>
#include <cstring>

#include "model/Global.h"

namespace quendrel {

// Holds the latest pass only; FastForcesOfPublishedState fills it and
// KeptPotentialOfPublishedState reads it.
KeptForcePass KeptForces;

namespace {

// Comparing bits tells +0 from -0 and lets a NaN match itself, which == on the values would not.
ExtendedBits BitsOf(Extended value) {
    ExtendedBits bits;
    std::memcpy(bits.data(), &value, bits.size());
    return bits;
}

LawInputs PresentInputs(int lastMoving) {
    LawInputs inputs;
    inputs.taonCount = TaonCount;
    inputs.lastMoving = lastMoving;
    inputs.rounding = std::fegetround();
    inputs.taoscope = controls::Taoscope;
    inputs.parameters = {BitsOf(A3), BitsOf(B3), BitsOf(C3), BitsOf(D3)};
    // The bound keeps the slot index in range when TaonCount exceeds kMaxTaons.
    for (int j = 1; j <= std::min(TaonCount, kMaxTaons); ++j) {
        inputs.present[j] = IsGravon[j];
        if (IsGravon[j])
            inputs.position[j] = {BitsOf(PosX[j]), BitsOf(PosY[j]), BitsOf(PosZ[j])};
    }
    return inputs;
}

}  // namespace

const ForceTable* FastForcesOfPublishedState(int lastMoving) {
    KeptForcePass& kept = KeptForces;
    const LawInputs inputs = PresentInputs(lastMoving);
    if (!kept.valid || !(kept.inputs == inputs)) {
        // Cleared first because the pass overwrites the table: if it is cut short, a half-written
        // result is not taken for a kept one.
        kept.valid = false;
        // A refusal is kept too, so the same inputs return null again without another pass.
        kept.vouched = ComputeForcesFast(lastMoving, kept.table);
        kept.inputs = inputs;
        kept.valid = true;
    }
    // Points into KeptForces, so the next pass overwrites what the caller holds.
    return kept.vouched ? &kept.table : nullptr;
}

std::optional<Extended> KeptPotentialOfPublishedState() {
    const KeptForcePass& kept = KeptForces;
    // The energy covers every present pair, so it does not depend on lastMoving.
    if (!kept.valid || !kept.vouched || !kept.inputs.SameStateAs(PresentInputs(0)))
        return std::nullopt;
    return kept.table.potential;
}

bool SamePass(const KeptForcePass& a, const KeptForcePass& b) {
    if (a.valid != b.valid || a.vouched != b.vouched || !(a.inputs == b.inputs) ||
        BitsOf(a.table.potential) != BitsOf(b.table.potential))
        return false;
    for (int i = 0; i <= kMaxTaons; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            if (BitsOf(a.table.force[i][axis]) != BitsOf(b.table.force[i][axis]))
                return false;
        }
    }
    return true;
}

}  // namespace quendrel
