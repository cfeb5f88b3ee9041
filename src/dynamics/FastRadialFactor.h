// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The radial factor of the law, evaluated for speed with the very operations
// of the literal RadialFactor, minus the repeated and the provably zero ones.
//
// Unchecked: nothing throws. The caller clears the floating-point flags before
// and tests them after, and only trusts the result when none of division by
// zero, invalid operation or overflow was raised and the inputs lie inside
// FastLawDomainHolds(). Then the result equals RadialFactor(r) bit for bit,
// except that a zero result may carry the other sign (see the .cpp file).

#include "model/Extended.h"

namespace quendrel {

// What one shell term takes from its length L, worked out once per sub-step.
struct ShellConstants {
    Extended zScale;        // 1.029 / L
    Extended wScale;        // 0.1029 / L
    Extended inverseScale;  // Power(0.1029 / L, -1)
    Extended slope;         // 205.8 / L
};

// What the radial factor takes from the parameters and the scope.
struct LawConstants {
    Integer scopeSign;         // ScopeSign()
    Extended coreScale;        // -s * 9.45
    Extended farScale;         // K = Power(10, -14) * 125 * 0.09 * 75
    Extended farHeight;        // Power(10, -14) * 125, the far bump's weight in U(r)
    ShellConstants shells[3];  // B3, C3, D3, in the order the law adds them
};

// The largest coordinate and the range of shell lengths for which the skipped
// terms are proven to be exact zeros that raise no error in the literal law.
inline constexpr Extended kFastLawMaxCoordinate = 1e100L;
inline constexpr Extended kFastLawMinShell = 1e-100L;
inline constexpr Extended kFastLawMaxShell = 1e100L;

// Whether the model lies where the skipping is proven: rounding to nearest, A3
// finite or not a number (NaN), every shell length inside the range above or
// NaN, and every coordinate of every present slot within
// kFastLawMaxCoordinate or NaN.
bool FastLawDomainHolds();

// The constants of the present parameters and scope. Call only when
// FastLawDomainHolds(); they are computed with the law's own Power.
LawConstants CurrentLawConstants();

// F(r) for r > 0, unchecked. With potential given, also the pair potential
// U(r) from the same powers: each of its terms is a factor of a term of F(r),
// and the terms skipped as zeros are zeros of U(r) as well.
Extended FastRadialFactor(Extended r, const LawConstants& law, Extended* potential = nullptr);

}  // namespace quendrel
