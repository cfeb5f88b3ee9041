// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/Energy.h"

#include <array>
#include <cfenv>
#include <limits>
#include <optional>

#include "dynamics/CheckedExtended.h"
#include "dynamics/FastForces.h"
#include "dynamics/InteractionLaw.h"
#include "dynamics/PairPotential.h"
#include "dynamics/PresentForces.h"
#include "model/Errors.h"
#include "model/Global.h"

namespace quendrel {

// Computes the kinetic and potential energy of the model, measures single pairs and keeps account
// of the energy that velocity factors take out or put in. That account is the state held here:
// CountVelocityFactor adds to it until ResetEnergyTransfers clears it. Most of the arithmetic runs
// inside WithoutFlags, because checked code elsewhere would take a leftover floating-point flag
// for its own failure.
EnergyTransfers EnergyMoved;

namespace {

// Runs compute, dropping whatever floating-point flags it raised.
template <typename Compute>
auto WithoutFlags(Compute&& compute) {
    std::fexcept_t flags{};
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    const auto result = compute();
    // Puts back every flag as it was: one raised by compute is lowered again, one that was already
    // up stays up.
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return result;
}

// sum of u^2 + v^2 + w^2 over the present slots 1..last of the given velocities.
Extended SquaredSpeeds(int last, const PointArray<Extended>& u, const PointArray<Extended>& v,
                       const PointArray<Extended>& w) {
    Extended sum = 0;
    // Slots count from 1. A last beyond the arrays is cut to kMaxTaons, and one below 1 gives a
    // sum of 0.
    for (int i = 1; i <= std::min(last, kMaxTaons); ++i) {
        if (IsGravon[i])
            sum += u[i] * u[i] + v[i] * v[i] + w[i] * w[i];
    }
    return sum;
}

}  // namespace

Extended KineticEnergy() {
    return WithoutFlags(
        [] { return SquaredSpeeds(MovingRangeEnd(controls::Construction), VelX, VelY, VelZ) / 2; });
}

Extended PairsPotentialFrom(int firstSlot) {
    return WithoutFlags([firstSlot] {
        const Integer s = ScopeSign();
        const std::array<Extended, 3> shells = {B3, C3, D3};
        Extended sum = 0;
        for (int a = std::max(firstSlot, 1); a <= std::min(TaonCount, kMaxTaons); ++a) {
            if (!IsGravon[a])
                continue;
            // Starting above a counts each pair once. With four present slots, firstSlot 1 gives
            // six pairs and firstSlot 3 only the pair 3 and 4.
            for (int b = a + 1; b <= std::min(TaonCount, kMaxTaons); ++b) {
                if (IsGravon[b])
                    sum += PairSign(a, b) * s * A3 * PairPotential(PairDistance(a, b), s, shells);
            }
        }
        return sum;
    });
}

Extended PotentialEnergy() {
    // A kept value spares the sum over all pairs, whose cost grows with the square of the slot
    // count.
    if (const std::optional<Extended> kept = KeptPotentialOfPublishedState())
        return *kept;
    return PairsPotentialFrom(1);
}

EnergyFigures PresentEnergy() {
    EnergyFigures figures;
    figures.kinetic = KineticEnergy();
    figures.potential = PotentialEnergy();
    figures.total = WithoutFlags([&figures] { return figures.kinetic + figures.potential; });
    return figures;
}

PairMeasurement MeasurePair(int a, int b) {
    PairMeasurement measured;
    measured.distance = PairDistance(a, b);
    const Integer s = ScopeSign();
    const Extended scale = PairSign(a, b) * s * A3;
    measured.potential = WithoutFlags([&] {
        return scale * PairPotential(measured.distance, s, {B3, C3, D3});
    });
    try {
        // A FloatingPointError here costs only the force, which becomes NaN; the distance and
        // potential already measured stay.
        measured.force = scale * RadialFactor(measured.distance);
    } catch (const FloatingPointError&) {
        measured.force = std::numeric_limits<Extended>::quiet_NaN();
    }
    // Lowers all flags rather than restoring them, so those behind a caught error do not reach the
    // next checked operation.
    ClearFloatingPointFlags();
    return measured;
}

EnergyTransfers TransfersSoFar() {
    return EnergyMoved;
}

void ResetEnergyTransfers() {
    EnergyMoved = EnergyTransfers{};
}

void CountVelocityFactor(SubStepKind kind, Extended f, int lastMoving) {
    WithoutFlags([kind, f, lastMoving] {
        // The change in kinetic energy when these velocities are multiplied by f. With squared
        // speeds summing to 200 and f 0.9 it is (0.81 - 1) * 200 / 2 = -19, which cooling books as
        // 19 removed. The velocities must therefore be those from before the factor.
        const Extended moved =
            (f * f - 1) * SquaredSpeeds(lastMoving, NewVelX, NewVelY, NewVelZ) / 2;
        if (kind == SubStepKind::Cooled)
            EnergyMoved.removedByCooling -= moved;
        else if (kind == SubStepKind::Warmed)
            EnergyMoved.addedByWarming += moved;
        // WithoutFlags stores what compute returns, so the lambda has to return some value.
        return 0;
    });
}

}  // namespace quendrel
