// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/PresentForces.h"

#include <array>
#include <cfenv>
#include <cstring>

#include "model/Global.h"

namespace quendrel {

namespace {

// The significant bytes of an Extended: equal bytes, equal value and sign.
using ExtendedBits = std::array<unsigned char, 10>;

ExtendedBits BitsOf(Extended value) {
    ExtendedBits bits;
    std::memcpy(bits.data(), &value, bits.size());
    return bits;
}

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

LawInputs PresentInputs(int lastMoving) {
    LawInputs inputs;
    inputs.taonCount = TaonCount;
    inputs.lastMoving = lastMoving;
    inputs.rounding = std::fegetround();
    inputs.taoscope = controls::Taoscope;
    inputs.parameters = {BitsOf(A3), BitsOf(B3), BitsOf(C3), BitsOf(D3)};
    for (int j = 1; j <= std::min(TaonCount, kMaxTaons); ++j) {
        inputs.present[j] = IsGravon[j];
        if (IsGravon[j])
            inputs.position[j] = {BitsOf(PosX[j]), BitsOf(PosY[j]), BitsOf(PosZ[j])};
    }
    return inputs;
}

struct KeptPass {
    bool valid = false;  // a pass was made over inputs
    bool vouched = false;
    LawInputs inputs;
    ForceTable table;
};

KeptPass& Kept() {
    static KeptPass kept;
    return kept;
}

}  // namespace

const ForceTable* FastForcesOfPublishedState(int lastMoving) {
    KeptPass& kept = Kept();
    const LawInputs inputs = PresentInputs(lastMoving);
    if (!kept.valid || !(kept.inputs == inputs)) {
        kept.valid = false;
        kept.vouched = ComputeForcesFast(lastMoving, kept.table);
        kept.inputs = inputs;
        kept.valid = true;
    }
    return kept.vouched ? &kept.table : nullptr;
}

std::optional<Extended> KeptPotentialOfPublishedState() {
    const KeptPass& kept = Kept();
    if (!kept.valid || !kept.vouched || !kept.inputs.SameStateAs(PresentInputs(0)))
        return std::nullopt;
    return kept.table.potential;
}

}  // namespace quendrel
