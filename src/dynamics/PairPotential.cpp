// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/PairPotential.h"

#include <cfenv>
#include <cmath>

#include "dynamics/LawNumbers.h"

namespace quendrel {

namespace {

using namespace law;

// From these on the soft step's and a shell's term are below the smallest
// extended number: x^(-x^19) at x = 2 is 2^-524288, z^((2.5 - z^20) / w) at
// z = 1.6 about e^-35500.
constexpr Extended kCoreZeroFrom = 2;      // x
constexpr Extended kShellZeroFrom = 1.6L;  // z

// x^y as the law forms it, Exp(y Ln x).
Extended PowerOf(Extended x, Extended y) {
    return std::exp(y * std::log(x));
}

Extended CoreStep(Extended r, int scopeSign) {
    const Extended x = kCoreRate * r;
    if (x >= kCoreZeroFrom)
        return 0;
    return -scopeSign * PowerOf(x, -PowerOf(x, kCorePower));
}

Extended FarBump(Extended r) {
    const Extended y = kFarRate * r;
    return kFarWeight * PowerOf(10, kFarDecade) * PowerOf(y, kFarReach / y);
}

Extended ShellBump(Extended r, Extended length) {
    const Extended z = kShellRate / length * r;
    if (z >= kShellZeroFrom)
        return 0;
    const Extended w = kShellWidthRate / length * r;
    return PowerOf(z, (kShellWall - PowerOf(z, kShellPower)) / w);
}

// The sum for r > 0; its flags are the caller's to drop.
Extended PotentialAwayFromZero(Extended r, int scopeSign, const std::array<Extended, 3>& shells) {
    Extended u = CoreStep(r, scopeSign) + FarBump(r);
    for (Extended length : shells)
        u += ShellBump(r, length);
    return u;
}

}  // namespace

Extended PairPotential(Extended r, int scopeSign, const std::array<Extended, 3>& shells) {
    if (r == 0)
        return -scopeSign;
    std::fexcept_t flags{};
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    const Extended u = PotentialAwayFromZero(r, scopeSign, shells);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return u;
}

Extended PotentialSlope(Extended r, int scopeSign, const std::array<Extended, 3>& shells,
                        Extended h) {
    const Extended ahead = PairPotential(r + h, scopeSign, shells);
    const Extended behind = PairPotential(r - h, scopeSign, shells);
    return -(ahead - behind) / (2 * h);
}

}  // namespace quendrel
