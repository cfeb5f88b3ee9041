// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/Hessian.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "dynamics/CheckedExtended.h"
#include "dynamics/FastForces.h"
#include "dynamics/InteractionLaw.h"
#include "model/Errors.h"
#include "model/Global.h"

namespace quendrel {

namespace {

// The largest sum over its partners of |A3 F(r)| of a moving point: the size
// of the terms whose rounding the forces carry.
Extended LargestPairForceSum(const MovingPoints& points) {
    Extended largest = 0;
    for (int i : points.slotList) {
        Extended sum = 0;
        for (int j = 1; j <= std::min(TaonCount, kMaxTaons); ++j) {
            if (j == i || !IsGravon[j])
                continue;
            try {
                sum += std::fabs(A3 * RadialFactor(PairDistance(i, j)));
            } catch (const FloatingPointError&) {
            }
        }
        largest = std::max(largest, sum);
    }
    ClearFloatingPointFlags();
    return largest;
}

}  // namespace

HessianResult CentralDifferenceHessian(const LawProbe& probe,
                                       const std::vector<Extended>& positions, Extended step) {
    HessianResult result;
    const std::size_t n = positions.size();
    result.size = n;
    result.matrix.assign(n * n, 0);
    std::vector<Extended> trial = positions;
    for (std::size_t j = 0; j < n; ++j) {
        trial[j] = positions[j] + step;
        const Extended ahead = trial[j];
        const LawValues forward = probe.At(trial);
        trial[j] = positions[j] - step;
        const Extended behind = trial[j];
        const LawValues backward = probe.At(trial);
        trial[j] = positions[j];
        if (!forward.valid || !backward.valid)
            return result;
        const Extended width = ahead - behind;
        for (std::size_t k = 0; k < n; ++k)
            result.matrix[k * n + j] = -(forward.force[k] - backward.force[k]) / width;
    }
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t j = k + 1; j < n; ++j) {
            Extended& upper = result.matrix[k * n + j];
            Extended& lower = result.matrix[j * n + k];
            result.asymmetry = std::max(result.asymmetry, std::fabs(upper - lower));
            upper = lower = (upper + lower) / 2;
        }
    }
    result.roundingError = LDBL_EPSILON * LargestPairForceSum(probe.points()) / step;
    result.valid = true;
    return result;
}

}  // namespace quendrel
