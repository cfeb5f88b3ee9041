// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/InteractionLaw.h"

#include "dynamics/CheckedExtended.h"
#include "dynamics/LawNumbers.h"
#include "model/Global.h"

namespace quendrel {

namespace {

using X = CheckedExtended;
using namespace law;

// Leaves the flags alone, unlike Power, so the terms below can call it in the middle of a running
// force sum.
X CheckedPower(X x, X y) {
    return Exp(y * Ln(x));
}

// The step near r = 1/9.45, x = 9.45 r.
X CoreTerm(Integer s, X x) {
    const X scale = -s * kCoreRate;
    const X rising = CheckedPower(x, kCorePower - 1);
    const X logFactor = kCorePower * Ln(x) + 1;
    // At x = 1 this is 1; at x = 2 the exponent is -2^19 = -524288 and the result underflows to 0,
    // which does not count as an error.
    const X decay = CheckedPower(x, -CheckedPower(x, kCorePower));
    return scale * rising * logFactor * decay;
}

// The broad bump around y = e, y = 0.09 r.
X FarTerm(X y) {
    const X k = CheckedPower(10, kFarDecade) * kFarWeight * kFarRate * kFarReach;
    const X falling = CheckedPower(y, -2);
    const X logFactor = 1 - Ln(y);
    const X bump = CheckedPower(y, kFarReach * CheckedPower(y, -1));
    return k * falling * logFactor * bump;
}

// The bump just inside the shell of length L.
X ShellTerm(X r, X shell) {
    const X z = (kShellRate / shell) * r;
    const X w = (kShellWidthRate / shell) * r;

    const X inverseScale = CheckedPower(kShellWidthRate / shell, -1);
    const X inverseSquare = CheckedPower(r, -2);
    const X wall = kShellWall - CheckedPower(z, kShellPower);
    const X logFactor = 1 - Ln(z);
    const X first = inverseScale * inverseSquare * wall * logFactor;

    const X z18 = CheckedPower(z, kShellPower - 2);
    const X slope = kShellSlope / shell;
    const X second = z18 * slope * Ln(z);

    // w is z / 10: at z = 1 the exponent is 1.5 / 0.1 = 15, and it turns negative once z^20
    // exceeds 2.5, near z = 1.047.
    const X exponent = (kShellWall - CheckedPower(z, kShellPower)) * CheckedPower(w, -1);
    const X envelope = CheckedPower(z, exponent);
    return -(first - second) * envelope;
}

X CheckedRadialFactor(X r) {
    const Integer s = ScopeSign();
    const X core = CoreTerm(s, kCoreRate * r);
    const X far = FarTerm(kFarRate * r);
    const X shellB = ShellTerm(r, B3);
    const X shellC = ShellTerm(r, C3);
    const X shellD = ShellTerm(r, D3);
    // FastRadialFactor adds in this same order; regrouping either sum would change the rounding
    // and break their bitwise agreement.
    return (((core - far) + shellB) + shellC) + shellD;
}

// The acceleration of point i along the axis whose coordinates are axis.
Extended Force(int i, const PointArray<Extended>& axis) {
    ClearFloatingPointFlags();
    X sum = 0;
    for (int j = 1; j <= TaonCount; ++j) {
        if (!IsGravon[j] || j == i)
            continue;
        const X dx = X(PosX[i]) - PosX[j];
        const X dy = X(PosY[i]) - PosY[j];
        const X dz = X(PosZ[i]) - PosZ[j];
        // Two present points in one place give r = 0, and its logarithm then throws as a division
        // by zero.
        const X r = Sqrt(dx * dx + dy * dy + dz * dz);
        const X f = CheckedRadialFactor(r);
        // With Taoscope q is 1 for slots of equal parity and -1 otherwise; with Gravoscope both
        // cases come to -1.
        const X q = PairSign(i, j) * ScopeSign();
        sum = sum + (q * (X(axis[i]) - axis[j])) / r * A3 * f;
    }
    return sum.value();
}

}  // namespace

Extended Power(Extended x, Extended y) {
    ClearFloatingPointFlags();
    return CheckedPower(x, y).value();
}

Integer ScopeSign() {
    return controls::Taoscope ? 1 : -1;
}

Integer PairSign(int i, int j) {
    // For i < j an odd difference leaves remainder -1, so testing against 0 gives both orders of a
    // pair the same sign.
    return (i - j) % 2 == 0 ? 1 : -ScopeSign();
}

Extended RadialFactor(Extended r) {
    ClearFloatingPointFlags();
    return CheckedRadialFactor(r).value();
}

// Each component repeats the whole pair sum, radial factors included.
Extended ForceX(int i) {
    return Force(i, PosX);
}
Extended ForceY(int i) {
    return Force(i, PosY);
}
Extended ForceZ(int i) {
    return Force(i, PosZ);
}

}  // namespace quendrel
