#include "dynamics/InteractionLaw.h"

#include "dynamics/CheckedExtended.h"
#include "model/Global.h"

namespace quendrel {

namespace {

using X = CheckedExtended;

X CheckedPower(X x, X y) {
    return Exp(y * Ln(x));
}

// The step near r = 1/9.45, x = 9.45 r.
X CoreTerm(Integer s, X x) {
    const X scale = -s * 9.45L;
    const X rising = CheckedPower(x, 18);
    const X logFactor = 19 * Ln(x) + 1;
    const X decay = CheckedPower(x, -CheckedPower(x, 19));
    return scale * rising * logFactor * decay;
}

// The broad bump around y = e, y = 0.09 r.
X FarTerm(X y) {
    const X k = CheckedPower(10, -14) * 125 * 0.09L * 75;
    const X falling = CheckedPower(y, -2);
    const X logFactor = 1 - Ln(y);
    const X bump = CheckedPower(y, 75 * CheckedPower(y, -1));
    return k * falling * logFactor * bump;
}

// The bump just inside the shell of length L.
X ShellTerm(X r, X shell) {
    const X z = (1.029L / shell) * r;
    const X w = (0.1029L / shell) * r;

    const X inverseScale = CheckedPower(0.1029L / shell, -1);
    const X inverseSquare = CheckedPower(r, -2);
    const X wall = 2.5L - CheckedPower(z, 20);
    const X logFactor = 1 - Ln(z);
    const X first = inverseScale * inverseSquare * wall * logFactor;

    const X z18 = CheckedPower(z, 18);
    const X slope = 205.8L / shell;
    const X second = z18 * slope * Ln(z);

    const X exponent = (2.5L - CheckedPower(z, 20)) * CheckedPower(w, -1);
    const X envelope = CheckedPower(z, exponent);
    return -(first - second) * envelope;
}

X CheckedRadialFactor(X r) {
    const Integer s = ScopeSign();
    const X core = CoreTerm(s, 9.45L * r);
    const X far = FarTerm(0.09L * r);
    const X shellB = ShellTerm(r, B3);
    const X shellC = ShellTerm(r, C3);
    const X shellD = ShellTerm(r, D3);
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
        const X r = Sqrt(dx * dx + dy * dy + dz * dz);
        const X f = CheckedRadialFactor(r);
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
    return (i - j) % 2 == 0 ? 1 : -ScopeSign();
}

Extended RadialFactor(Extended r) {
    ClearFloatingPointFlags();
    return CheckedRadialFactor(r).value();
}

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
