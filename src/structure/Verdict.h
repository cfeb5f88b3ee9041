// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What kind of rest the moving points are at: one rule, used by Relax and by
// the stability analysis alike, and its words.
//
// In this order:
//   no moving points;
//   no internal mode (a single free point, nothing held): at rest anywhere;
//   a force or an internal w^2 that is not a number: cannot evaluate;
//   flat: the forces and every internal w^2 vanish to kFlatBound;
//   not at rest: the largest force is above fmax;
//   otherwise a minimum, or a saddle of index k (k internal w^2 below minus
//   the tolerance).
//
// The flat bound comes from the bound for two points out of each other's
// reach, |A3 F(r)| < 1e-100 (kOutOfReachTerm). A pair adds a vector of that
// length to the acceleration of each of its points, so a point all of whose
// partners are out of reach feels a force below (kMaxTaons - 1) times it. An
// entry of the Hessian is a central difference of such forces over the step
// h (Hessian.h), below that force over h, and an eigenvalue is at most the
// norm of the matrix, at most 3 kMaxTaons times its largest entry:
//   kFlatBound = (kMaxTaons - 1) 1e-100 / h * 3 kMaxTaons = 1.06e-89.
// The forces of such a model are far inside the same bound.

#include <string>
#include <vector>

#include "model/Extended.h"
#include "structure/Hessian.h"

namespace quendrel {

// |A3 F(r)| of a pair below this: the law is flat between the two points.
inline constexpr Extended kOutOfReachTerm = 1e-100L;
inline constexpr Extended kFlatBound =
    (kMaxTaons - 1) * kOutOfReachTerm / kHessianStep * (3 * kMaxTaons);

enum class Verdict {
    Minimum,         // no internal w^2 below -tolerance (flatCount within it of 0)
    Saddle,          // unstableCount internal w^2 below -tolerance
    Flat,            // the forces and every internal w^2 within kFlatBound of 0
    NotAtRest,       // the largest force is above fmax: relax first
    NoMovingPoints,  // nothing to analyse
    CannotEvaluate,  // the law raises at or next to the positions
    AtRestAnywhere,  // no internal mode: a single free point
};

// What the rule is given.
struct RestFigures {
    int movingPoints = 0;
    Extended largestForce = 0;
    Extended fmax = 0;
    std::vector<Extended> internalOmega2;  // of every internal mode
    Extended tolerance = 0;                // of the w^2, at least kFlatBound
};

struct RestVerdict {
    Verdict verdict = Verdict::NoMovingPoints;
    int unstableCount = 0;
    int flatCount = 0;  // internal w^2 within the tolerance of 0
};

RestVerdict JudgeRest(const RestFigures& figures);

// The verdict in words, lower case: "a minimum: stable along every mode",
// "a saddle: unstable along 2 modes", "no moving points" ...
std::string VerdictText(const RestVerdict& rest);

}  // namespace quendrel
