// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/Integration.h"

#include <cfenv>
#include <cstdint>

#include "dynamics/CheckedExtended.h"
#include "dynamics/Energy.h"
#include "dynamics/FastForces.h"
#include "dynamics/InteractionLaw.h"
#include "dynamics/PresentForces.h"
#include "model/Global.h"

namespace quendrel {

namespace {

using X = CheckedExtended;

// The velocity factor of a cooled or warmed sub-step; each call reads its
// check box again, as the factors themselves do.
X VelocityFactor(SubStepKind kind, bool construction) {
    if (kind == SubStepKind::Cooled) {
        return construction ? X(CoolFactor()) : X(CoolFactor()) + 0.19L;
    }
    return construction ? X(WarmFactor()) : (X(WarmFactor()) - 0.001L) + 0.005L;
}

// One axis of one slot: the new velocity from the acceleration, then the new
// position from that velocity.
void AdvanceAxis(SubStepKind kind, bool construction, Extended force, Extended& velocity,
                 Extended& position) {
    const X dt = TimeStep;
    const X a = X(force) * dt;
    const X oldVelocity = velocity;
    velocity = (kind == SubStepKind::Plain ? oldVelocity + a
                                           : VelocityFactor(kind, construction) * oldVelocity + a)
                   .value();
    position = (X(position) + X(velocity) * dt).value();
}

// Books the energy that the sub-step's velocity factor moves. The flags of
// the law and of the update stay as they were.
void CountFactorOfSubStep(SubStepKind kind, bool construction, int lastMoving) {
    std::fexcept_t flags{};
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    ClearFloatingPointFlags();
    CountVelocityFactor(kind, VelocityFactor(kind, construction).value(), lastMoving);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
}

// forceOf(i, axis) gives the acceleration of slot i along X, Y or Z (0, 1, 2)
// and is asked for each component right before that axis is advanced.
template <typename ForceOf>
void UpdatePass(SubStepKind kind, bool construction, ForceOf&& forceOf) {
    const int last = MovingRangeEnd(construction);
    if (kind != SubStepKind::Plain)
        CountFactorOfSubStep(kind, construction, last);
    for (int i = 1; i <= last; ++i) {
        if (!IsGravon[i])
            continue;
        AdvanceAxis(kind, construction, forceOf(i, 0), NewVelX[i], NewPosX[i]);
        AdvanceAxis(kind, construction, forceOf(i, 1), NewVelY[i], NewPosY[i]);
        AdvanceAxis(kind, construction, forceOf(i, 2), NewVelZ[i], NewPosZ[i]);
    }
}

// Each force call clears the flags for its own checks; the integrator's
// arithmetic after it starts from clean flags as well.
Extended LiteralForce(int i, int axis) {
    return axis == 0 ? ForceX(i) : axis == 1 ? ForceY(i) : ForceZ(i);
}

void CopyBackPass(bool construction) {
    const int last = MovingRangeEnd(construction);
    for (int i = 1; i <= last; ++i) {
        if (!IsGravon[i])
            continue;
        PosX[i] = NewPosX[i];
        VelX[i] = NewVelX[i];
        PosY[i] = NewPosY[i];
        VelY[i] = NewVelY[i];
        PosZ[i] = NewPosZ[i];
        VelZ[i] = NewVelZ[i];
        ViewX[i] = NewPosX[i];
        ViewY[i] = NewPosY[i];
        ViewZ[i] = NewPosZ[i];
    }
}

void AdvanceOneStepWith(void (*subStep)(SubStepKind, bool)) {
    const bool construction = controls::Construction;
    if (controls::Cool)
        subStep(SubStepKind::Cooled, construction);
    subStep(controls::Warm ? SubStepKind::Warmed : SubStepKind::Plain, construction);
}

// The forces of the state a step leaves, for the next sub-step and for the
// step's potential energy; the law's flags of the pass are not the next
// operation's.
void PrepareNextForces() {
    FastForcesOfPublishedState(MovingRangeEnd(controls::Construction));
    ClearFloatingPointFlags();
}

}  // namespace

// The step counter wraps like the 32-bit register it stands for.
Integer NextStepNumber(Integer k) {
    return static_cast<Integer>(static_cast<std::uint32_t>(k) + 1u);
}

Extended CoolFactor() {
    return controls::Cool ? 0.8L : 1;
}

Extended WarmFactor() {
    return controls::Warm ? 1.001L : 1;
}

int MovingRangeEnd(bool construction) {
    return construction ? TaonCount - 8 : TaonCount - 4;
}

void SubStep(SubStepKind kind, bool construction) {
    const ForceTable* table = FastForcesOfPublishedState(MovingRangeEnd(construction));
    if (!table) {
        LiteralSubStep(kind, construction);
        return;
    }
    // The forces are known to be clean; the update's own checks start afresh.
    ClearFloatingPointFlags();
    UpdatePass(kind, construction, [table](int i, int axis) { return table->force[i][axis]; });
    CopyBackPass(construction);
}

void LiteralSubStep(SubStepKind kind, bool construction) {
    UpdatePass(kind, construction, LiteralForce);
    CopyBackPass(construction);
}

void AdvanceOneStep() {
    AdvanceOneStepWith(SubStep);
    PrepareNextForces();
}

void LiteralAdvanceOneStep() {
    AdvanceOneStepWith(LiteralSubStep);
}

}  // namespace quendrel
