// SPDX-License-Identifier: GPL-3.0-or-later
// Why the fast radial factor is the literal one.
//
// 1. Same operations. Every value computed here is computed by the literal law
//    (InteractionLaw.cpp) with the same operation on the same operands, so it
//    is the same bit pattern and raises the same flags: Power(x, a) is
//    Exp(a * Ln x), and Ln x is one value however often the law takes it, so
//    each base gets one logarithm; the constants of a sub-step come from the
//    law's own Power; every product and sum keeps the law's order.
//
// 2. Skipped terms are exact zeros. Inside FastLawDomainHolds() every
//    coordinate is finite with |c| <= 1e100, so r <= 3.5e100, and every shell
//    length L lies in [1e-100, 1e100].
//    - Core term, x = 9.45 r >= 2: Ln x >= 0.693 and x^19 >= 5.2e5, so the
//      exponent -x^19 * Ln x <= -3.6e5, far below -11400 where Exp returns +0
//      (the smallest extended denormal is e^-11398.8). The factors before it
//      stay finite (x <= 3.3e101: x^18 <= 1e1828, x^19 <= 1e1929, the
//      exponent >= -2.3e1931), so the literal term is a zero and raises
//      nothing but underflow.
//    - Shell term, z = (1.029/L) r >= 1.6: then w = (0.1029/L) r is z/10 to
//      within a few ulps, and the envelope's exponent
//      (2.5 - z^20) * w^-1 * Ln z is about -(z^20 - 2.5) * 10 Ln z / z, which
//      grows in size with z and is -35500 at z = 1.6: the envelope is +0. The
//      bracket stays finite (z <= 3.6e200: z^20 <= 1.3e4011, r^-2 <= 4.2e199,
//      (0.1029/L)^-1 <= 1e101, 205.8/L <= 2.1e102, all products below
//      1e4320, the exponent above -4e4015), so the literal term is a zero and
//      raises nothing but underflow. r^-2 is then not needed either.
//    Both margins are many orders beyond the few ulps of Ln and Exp.
//
// 3. The zeros cannot change a force. F = (((T_core - T_far) + T_B3) + T_C3)
//    + T_D3: replacing an operand by a zero of the other sign leaves a sum or
//    difference of the same value, and it can only change the sign of a zero
//    result (when every operand is zero), so F equals the literal F or is a
//    zero of the other sign. A force term (q d / r) A3 F is then the same or
//    a zero of the other sign. A force sum starts at +0 and, rounding to
//    nearest, x + (+-0) = x for x != 0 and +0 + (+-0) = +0; a sum is -0 only
//    when both operands are, so it never is: every force sum is bit-identical.
//
// 4. Errors. The literal law raises an error exactly when one of its
//    operations does; the ones done here raise the same, and the skipped ones
//    (point 2) raise none. So a fast pass whose flags stay clean is a pass in
//    which the literal law raises nothing; otherwise the caller reruns the
//    sub-step literally, which throws for the first failing operation.
//
// 5. Not a number. A quiet NaN in a coordinate passes every operation without
//    raising anything, and the comparisons that choose the skipped terms are
//    quiet ones (std::isgreaterequal: an ordered >= would raise an invalid
//    operation) and false for it: the core term is then formed (x >= 2 fails), and so is
//    every shell term (ShellTermNeeded), so a NaN r goes through every
//    operation of the literal law in its order, and the NaN that comes out is
//    the literal one, payload and sign. The caller keeps the sign of a NaN
//    term on the pair's other point (FastForces.cpp).
//
// 6. Law parameters that are not numbers. A quiet NaN for A3 enters every
//    force term as the last-but-one factor, in the literal order, and the
//    NaN that comes out is A3's (or the term's own, chosen by significand as
//    the literal operation chooses); it raises nothing. A quiet NaN shell
//    length L makes that shell's constants NaN through the law's own Power,
//    so its z is NaN for every r and the shell term is formed with every
//    operation of the literal ShellTerm; the other terms are as above. A
//    signalling NaN, or an encoding the x87 rejects as an operand (an
//    unnormal, a pseudo-NaN, a pseudo-infinity), raises an invalid operation
//    at its first use. For A3 and the coordinates that use is inside the
//    pass, whose flags send the caller back to the literal law, which throws
//    there. A shell length is first used by the sub-step's constants, formed
//    before the pass watches its flags, so such a length lies outside the
//    domain (OrdinaryOperand) and the literal law is asked from the start.

#include "dynamics/FastRadialFactor.h"

#include <cfenv>
#include <cmath>

#include "dynamics/InteractionLaw.h"
#include "dynamics/LawNumbers.h"
#include "model/Global.h"

namespace quendrel {

namespace {

using namespace law;

// Where the skipped terms are proven exact zeros (see above).
constexpr Extended kCoreSkipFrom = 2;      // x = 9.45 r
constexpr Extended kShellSkipFrom = 1.6L;  // z = (1.029 / L) r

// Power(base, exponent) from the logarithm of the base, Exp(exponent * Ln base).
Extended PowerFromLog(Extended logOfBase, Extended exponent) {
    return std::exp(exponent * logOfBase);
}

// A term of the radial factor and the part of the pair potential it is a
// multiple of: the potential's term comes free with the factor's.
struct Term {
    Extended factor;
    Extended potential;
};

Term CoreTerm(const LawConstants& law, Extended x) {
    if (std::isgreaterequal(x, kCoreSkipFrom))
        return {0, 0};
    const Extended lnX = std::log(x);
    const Extended rising = PowerFromLog(lnX, kCorePower - 1);
    const Extended logFactor = kCorePower * lnX + 1;
    const Extended decay = PowerFromLog(lnX, -PowerFromLog(lnX, kCorePower));
    return {law.coreScale * rising * logFactor * decay, -law.scopeSign * decay};
}

Term FarTerm(const LawConstants& law, Extended y) {
    const Extended lnY = std::log(y);
    const Extended falling = PowerFromLog(lnY, -2);
    const Extended logFactor = 1 - lnY;
    const Extended bump = PowerFromLog(lnY, kFarReach * PowerFromLog(lnY, -1));
    return {law.farScale * falling * logFactor * bump, law.farHeight * bump};
}

// The shell term for z below kShellSkipFrom; inverseSquare is Power(r, -2).
Term ShellTerm(const ShellConstants& shell, Extended z, Extended r, Extended inverseSquare) {
    const Extended w = shell.wScale * r;
    const Extended lnZ = std::log(z);
    const Extended wall = kShellWall - PowerFromLog(lnZ, kShellPower);
    const Extended first = shell.inverseScale * inverseSquare * wall * (1 - lnZ);
    const Extended second = PowerFromLog(lnZ, kShellPower - 2) * shell.slope * lnZ;
    const Extended exponent = wall * PowerFromLog(std::log(w), -1);
    const Extended envelope = PowerFromLog(lnZ, exponent);
    return {-(first - second) * envelope, envelope};
}

// A shell term is skipped only where it is proven a zero; a z that is not a
// number fails the comparison, so its term is formed as the law forms it.
bool ShellTermNeeded(Extended z) {
    return !std::isgreaterequal(z, kShellSkipFrom);
}

ShellConstants ConstantsOfShell(Extended length) {
    return {kShellRate / length, kShellWidthRate / length, Power(kShellWidthRate / length, -1),
            kShellSlope / length};
}

// A coordinate that is not a number stays inside: see point 5 above.
bool InsideCoordinateRange(Extended c) {
    return std::isnan(c) || (std::isfinite(c) && std::fabs(c) <= kFastLawMaxCoordinate);
}

// Whether arithmetic takes x without an invalid operation: false for a
// signalling NaN and for the encodings the x87 does not support. The caller's
// flags stay as they were.
bool OrdinaryOperand(Extended x) {
    std::fexcept_t flags{};
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    std::feclearexcept(FE_INVALID);
    volatile Extended operand = x;
    volatile Extended sum = operand + 0;
    static_cast<void>(sum);
    const bool ordinary = std::fetestexcept(FE_INVALID) == 0;
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return ordinary;
}

// A shell length that is a quiet NaN stays inside as well: its z is not a
// number, so its term is never skipped (point 6 above).
bool InsideShellRange(Extended length) {
    if (!OrdinaryOperand(length))
        return false;
    return std::isnan(length) || (length >= kFastLawMinShell && length <= kFastLawMaxShell);
}

}  // namespace

bool FastLawDomainHolds() {
    if (std::fegetround() != FE_TONEAREST || !(std::isfinite(A3) || std::isnan(A3)))
        return false;
    if (!InsideShellRange(B3) || !InsideShellRange(C3) || !InsideShellRange(D3))
        return false;
    if (TaonCount > kMaxTaons)
        return false;
    for (int j = 1; j <= TaonCount; ++j) {
        if (IsGravon[j] && !(InsideCoordinateRange(PosX[j]) && InsideCoordinateRange(PosY[j]) &&
                             InsideCoordinateRange(PosZ[j])))
            return false;
    }
    return true;
}

LawConstants CurrentLawConstants() {
    const Integer s = ScopeSign();
    const Extended decade = Power(10, kFarDecade);
    return {s,
            -s * kCoreRate,
            decade * kFarWeight * kFarRate * kFarReach,
            decade * kFarWeight,
            {ConstantsOfShell(B3), ConstantsOfShell(C3), ConstantsOfShell(D3)}};
}

Extended FastRadialFactor(Extended r, const LawConstants& law, Extended* potential) {
    const Term core = CoreTerm(law, kCoreRate * r);
    const Term far = FarTerm(law, kFarRate * r);

    Extended z[3];
    bool anyShell = false;
    for (int k = 0; k < 3; ++k) {
        z[k] = law.shells[k].zScale * r;
        anyShell = anyShell || ShellTermNeeded(z[k]);
    }
    const Extended inverseSquare = anyShell ? PowerFromLog(std::log(r), -2) : 0;
    Term shell[3];
    for (int k = 0; k < 3; ++k) {
        shell[k] =
            ShellTermNeeded(z[k]) ? ShellTerm(law.shells[k], z[k], r, inverseSquare) : Term{0, 0};
    }
    if (potential) {
        *potential = core.potential + far.potential + shell[0].potential + shell[1].potential +
                     shell[2].potential;
    }
    return (((core.factor - far.factor) + shell[0].factor) + shell[1].factor) + shell[2].factor;
}

}  // namespace quendrel
