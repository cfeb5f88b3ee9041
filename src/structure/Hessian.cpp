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

// 2^20 units in the last place of an extended value, relative to it: 2^-43.
constexpr Extended kFarStepShare = 0x1p-43L;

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

// The step along a coordinate at x: h, or, far from the origin, where x + h
// would round back to x or keep few of h's digits, a step large enough to
// move x by 2^20 of its units in the last place. Never below h, so that an
// entry stays below the difference of two forces over 2 h (Verdict.h).
Extended StepAt(Extended x, Extended h) {
    return std::max(h, std::fabs(x) * kFarStepShare);
}

}  // namespace

HessianColumns::HessianColumns(const LawProbe& probe, std::vector<Extended> positions,
                               Extended step)
    : probe_(probe), positions_(std::move(positions)), step_(step) {
    raw_.assign(positions_.size() * positions_.size(), 0);
}

void HessianColumns::Next() {
    if (Done())
        return;
    const std::size_t n = positions_.size();
    const std::size_t j = next_;
    std::vector<Extended> trial = positions_;
    const Extended step = StepAt(positions_[j], step_);
    trial[j] = positions_[j] + step;
    const Extended ahead = trial[j];
    const LawValues forward = probe_.At(trial);
    trial[j] = positions_[j] - step;
    const Extended behind = trial[j];
    const LawValues backward = probe_.At(trial);
    if (!forward.valid || !backward.valid) {
        failed_ = true;
        return;
    }
    const Extended width = ahead - behind;
    for (std::size_t k = 0; k < n; ++k)
        raw_[k * n + j] = -(forward.force[k] - backward.force[k]) / width;
    ++next_;
}

HessianResult HessianColumns::Result() const {
    HessianResult result;
    const std::size_t n = positions_.size();
    result.size = n;
    result.matrix = raw_;
    if (!Done() || failed_)
        return result;
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t j = k + 1; j < n; ++j) {
            Extended& upper = result.matrix[k * n + j];
            Extended& lower = result.matrix[j * n + k];
            result.asymmetry = std::max(result.asymmetry, std::fabs(upper - lower));
            upper = lower = (upper + lower) / 2;
        }
    }
    result.roundingError = LDBL_EPSILON * LargestPairForceSum(probe_.points()) / step_;
    result.valid = true;
    return result;
}

HessianResult CentralDifferenceHessian(const LawProbe& probe,
                                       const std::vector<Extended>& positions, Extended step) {
    HessianColumns columns(probe, positions, step);
    while (!columns.Done())
        columns.Next();
    return columns.Result();
}

}  // namespace quendrel
