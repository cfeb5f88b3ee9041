// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/Lbfgs.h"

#include <algorithm>

#include "structure/MovingPoints.h"
#include "structure/PotentialChange.h"

namespace quendrel {

namespace {

// The steps whose curvature is kept.
constexpr std::size_t kMemory = 10;
// The longest move of a point along a first, steepest step, in model lengths:
// small beside the distances between neighbours (about 0.3).
constexpr Extended kFirstStep = 1e-3L;
// The longest move of a point in one step: below the shell walls' spacing.
constexpr Extended kLongestMove = 0.05L;
// Armijo's share of the decrease the slope promises.
constexpr Extended kSufficientDecrease = 1e-4L;
// Trials along one direction before it is given up.
constexpr int kTrials = 20;

Extended Dot(const std::vector<Extended>& a, const std::vector<Extended>& b) {
    Extended sum = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        sum += a[k] * b[k];
    return sum;
}

// a += factor b
void AddScaled(std::vector<Extended>& a, Extended factor, const std::vector<Extended>& b) {
    for (std::size_t k = 0; k < a.size(); ++k)
        a[k] += factor * b[k];
}

// Scales step so that no point moves further than longest.
void Cap(std::vector<Extended>& step, Extended longest) {
    const Extended norm = LargestPointNorm(step);
    if (norm > longest) {
        for (Extended& v : step)
            v *= longest / norm;
    }
}

}  // namespace

Lbfgs::Lbfgs(const LawProbe& probe, std::vector<Extended> positions, LawValues values)
    : probe_(probe), x_(std::move(positions)), values_(std::move(values)) {}

void Lbfgs::MoveTo(std::vector<Extended> positions, LawValues values) {
    x_ = std::move(positions);
    values_ = std::move(values);
}

std::vector<Extended> Lbfgs::Direction() const {
    const std::vector<Extended>& force = values_.force;
    if (pairs_.empty()) {
        std::vector<Extended> d = force;
        const Extended norm = LargestPointNorm(force);
        for (Extended& v : d)
            v *= kFirstStep / norm;
        return d;
    }
    // q starts as the gradient, -force; the result is -r.
    std::vector<Extended> q(force.size());
    for (std::size_t k = 0; k < q.size(); ++k)
        q[k] = -force[k];
    std::vector<Extended> alpha(pairs_.size());
    for (std::size_t i = pairs_.size(); i-- > 0;) {
        alpha[i] = pairs_[i].rho * Dot(pairs_[i].s, q);
        AddScaled(q, -alpha[i], pairs_[i].y);
    }
    const Pair& newest = pairs_.back();
    const Extended gamma = 1 / (newest.rho * Dot(newest.y, newest.y));
    for (Extended& v : q)
        v *= gamma;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const Extended beta = pairs_[i].rho * Dot(pairs_[i].y, q);
        AddScaled(q, alpha[i] - beta, pairs_[i].s);
    }
    for (Extended& v : q)
        v = -v;
    return q;
}

void Lbfgs::Remember(const std::vector<Extended>& next, const LawValues& nextValues) {
    Pair pair;
    pair.s.resize(x_.size());
    pair.y.resize(x_.size());
    for (std::size_t k = 0; k < x_.size(); ++k) {
        pair.s[k] = next[k] - x_[k];
        pair.y[k] = values_.force[k] - nextValues.force[k];
    }
    const Extended sy = Dot(pair.s, pair.y);
    // Only a step along which V curves upwards says something of the
    // inverse Hessian that keeps it positive definite.
    if (sy > 0) {
        pair.rho = 1 / sy;
        pairs_.push_back(std::move(pair));
        if (pairs_.size() > kMemory)
            pairs_.pop_front();
    }
}

bool Lbfgs::Iterate() {
    std::vector<Extended> d = Direction();
    Extended slope = -Dot(values_.force, d);
    if (!(slope < 0)) {
        pairs_.clear();
        d = Direction();
        slope = -Dot(values_.force, d);
    }
    Cap(d, kLongestMove);
    slope = -Dot(values_.force, d);
    Extended length = 1;
    std::vector<Extended> trial(x_.size());
    for (int n = 0; n < kTrials; ++n) {
        for (std::size_t k = 0; k < trial.size(); ++k)
            trial[k] = x_[k] + length * d[k];
        const LawValues values = probe_.At(trial);
        if (!values.valid) {
            length /= 10;
            continue;
        }
        const Extended change = PotentialChange(values_, x_, values, trial);
        if (change <= kSufficientDecrease * length * slope && change < 0) {
            Remember(trial, values);
            MoveTo(trial, values);
            return true;
        }
        // The minimum of the parabola through V, its slope here and V there,
        // kept between a tenth and a half of the length tried.
        const Extended curvature = change - slope * length;
        const Extended best =
            curvature > 0 ? -slope * length * length / (2 * curvature) : length / 10;
        length = std::clamp(best, length / 10, length / 2);
    }
    pairs_.clear();
    return false;
}

}  // namespace quendrel
