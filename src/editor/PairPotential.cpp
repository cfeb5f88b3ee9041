/*
 * Adds a core step, a far bump and one bump per shell length into a potential, then differentiates
 * that sum numerically for its slope.
 */
#include "editor/PairPotential.h"

#include <cmath>

namespace quendrel {

namespace {

Extended CoreStep(Extended r, int scopeSign) {
    const Extended x = 9.45L * r;
    // Near -scopeSign while x is well below 1, the term falls towards zero once x passes 1, at r =
    // 1/9.45.
    return -scopeSign * std::pow(x, -std::pow(x, 19.0L));
}

Extended FarBump(Extended r) {
    const Extended y = 0.09L * r;
    return 1.25e-12L * std::pow(y, 75.0L / y);
}

Extended ShellBump(Extended r, Extended length) {
    const Extended z = 1.029L / length * r;
    const Extended w = 0.1029L / length * r;
    return std::pow(z, (2.5L - std::pow(z, 20.0L)) / w);
}

}  // namespace

Extended PairPotential(Extended r, int scopeSign, const std::array<Extended, 3>& shells) {
    Extended u = CoreStep(r, scopeSign) + FarBump(r);
    for (Extended length : shells)
        u += ShellBump(r, length);
    return u;
}

Extended PotentialSlope(Extended r, int scopeSign, const std::array<Extended, 3>& shells,
                        Extended h) {
    const Extended ahead = PairPotential(r + h, scopeSign, shells);
    // Needs r > h, since the powers take a positive radius.
    const Extended behind = PairPotential(r - h, scopeSign, shells);
    return -(ahead - behind) / (2 * h);
}

}  // namespace quendrel
