// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the tests of Relax and the stability analysis.

#include <cmath>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/InteractionLaw.h"
#include "dynamics/PairPotential.h"
#include "model/Global.h"

namespace quendrel::testing {

// q of the law for slots i and j under the present scope.
inline Extended PairScaleOf(int i, int j) {
    return PairSign(i, j) * ScopeSign();
}

// The r in [low, high] where the law's F(r) is 0, by bisection; F must change
// sign between the ends.
inline Extended ZeroOfLaw(Extended low, Extended high) {
    const bool risingAtLow = RadialFactor(low) < 0;
    for (int k = 0; k < 200 && low < high; ++k) {
        const Extended mid = (low + high) / 2;
        if (mid == low || mid == high)
            break;
        if ((RadialFactor(mid) < 0) == risingAtLow)
            low = mid;
        else
            high = mid;
    }
    return (low + high) / 2;
}

// U'(r) and U''(r) of the pair potential by central differences of its values,
// independent of the law's F and of the Hessian's differences of forces.
inline Extended PotentialFirstDerivative(Extended r, Extended h = 1e-6L) {
    const std::array<Extended, 3> shells = {B3, C3, D3};
    const int s = ScopeSign();
    return (PairPotential(r + h, s, shells) - PairPotential(r - h, s, shells)) / (2 * h);
}
inline Extended PotentialSecondDerivative(Extended r, Extended h = 1e-5L) {
    const std::array<Extended, 3> shells = {B3, C3, D3};
    const int s = ScopeSign();
    return (PairPotential(r + h, s, shells) - 2 * PairPotential(r, s, shells) +
            PairPotential(r - h, s, shells)) /
           (h * h);
}

}  // namespace quendrel::testing
