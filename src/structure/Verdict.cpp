// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/Verdict.h"

#include <cmath>
#include <cstdio>

namespace quendrel {

namespace {

// Turns the figures of a finished analysis into one verdict, and that verdict into a phrase.
// JudgeRest tests the degenerate cases before the ordinary ones and returns at the first that
// holds, so it counts modes only when the answer is a minimum or a saddle. VerdictText then reads
// those counts to word the two. Nothing is kept between calls.
bool Vanish(const RestFigures& figures) {
    if (!(figures.largestForce <= kFlatBound))
        return false;
    for (Extended omega2 : figures.internalOmega2) {
        if (!(std::fabs(omega2) <= kFlatBound))
            return false;
    }
    return true;
}

// A force or a w^2 that is not a number: the law's differences failed there,
// and no comparison may call the rest a minimum.
bool AnyNotANumber(const RestFigures& figures) {
    if (std::isnan(figures.largestForce))
        return true;
    for (Extended omega2 : figures.internalOmega2) {
        if (std::isnan(omega2))
            return true;
    }
    return false;
}

std::string Modes(int k) {
    return std::to_string(k) + (k == 1 ? " mode" : " modes");
}

}  // namespace

RestVerdict JudgeRest(const RestFigures& figures) {
    RestVerdict rest;
    // A fresh RestVerdict already says NoMovingPoints with both counts 0.
    if (figures.movingPoints == 0)
        return rest;
    if (figures.internalOmega2.empty()) {
        rest.verdict = Verdict::AtRestAnywhere;
        return rest;
    }
    // Must come before the comparisons: each is false for a NaN, so a NaN w^2 would be counted
    // neither unstable nor flat and could end as a minimum.
    if (AnyNotANumber(figures)) {
        rest.verdict = Verdict::CannotEvaluate;
        return rest;
    }
    // Goes before the fmax test and the counting, which would call such a model a minimum with
    // flat modes.
    if (Vanish(figures)) {
        rest.verdict = Verdict::Flat;
        return rest;
    }
    if (figures.largestForce > figures.fmax) {
        rest.verdict = Verdict::NotAtRest;
        return rest;
    }
    // With a tolerance of 1e-6, the values -2e-6, -1e-6, 3e-7 and 5 give one unstable mode and two
    // flat ones, hence a saddle: a w^2 of exactly -tolerance is still flat.
    for (Extended omega2 : figures.internalOmega2) {
        if (omega2 < -figures.tolerance)
            ++rest.unstableCount;
        else if (omega2 <= figures.tolerance)
            ++rest.flatCount;
    }
    rest.verdict = rest.unstableCount > 0 ? Verdict::Saddle : Verdict::Minimum;
    return rest;
}

std::string VerdictText(const RestVerdict& rest) {
    switch (rest.verdict) {
        case Verdict::Minimum:
            if (rest.flatCount > 0)
                return "a minimum: unstable along no mode, flat along " + Modes(rest.flatCount) +
                       " (w^2 within the tolerance of 0)";
            return "a minimum: stable along every mode";
        case Verdict::Saddle:
            return "a saddle: unstable along " + Modes(rest.unstableCount);
        case Verdict::Flat: {
            char bound[32];
            std::snprintf(bound, sizeof bound, "%.3Lg", kFlatBound);
            return std::string(
                       "flat: the moving points are out of each other's reach (the forces and "
                       "every w^2 below ") +
                   bound + ")";
        }
        case Verdict::AtRestAnywhere:
            return "at rest anywhere: a single free point has no internal mode";
        case Verdict::NotAtRest:
            return "not at rest: relax first";
        case Verdict::NoMovingPoints:
            return "no moving points";
        case Verdict::CannotEvaluate:
            return "the law cannot be evaluated at or next to these positions";
    }
    return {};
}

}  // namespace quendrel
