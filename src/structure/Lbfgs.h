// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Relax's minimiser: limited-memory BFGS over the coordinates of the moving
// points, in extended precision throughout, with a backtracking line search
// on V (PotentialChange.h, so that it still tells steps apart near a
// minimum). It keeps the curvature of its last steps and needs no restart:
// nothing is rounded to doubles, so no digits are lost as V settles.
//
// Each iteration takes the quasi-Newton direction, capped so that no point
// moves further than a fixed length (a step seldom jumps over a well), and
// accepts the first trial along it that lowers V enough (Armijo's rule),
// shortening the step by the parabola through V and its slope where a trial
// does not. A trial where the law raises is answered by a step ten times
// shorter.

#include <deque>
#include <vector>

#include "structure/LawProbe.h"

namespace quendrel {

class Lbfgs {
  public:
    // From positions, where the law gives values (valid).
    Lbfgs(const LawProbe& probe, std::vector<Extended> positions, LawValues values);

    // One step along the quasi-Newton direction; false when no trial along
    // it lowered V (the kept curvature is then forgotten, so that the next
    // step goes down the forces).
    bool Iterate();
    // Moves to positions found elsewhere, keeping the curvature learnt.
    void MoveTo(std::vector<Extended> positions, LawValues values);
    // Whether the last Iterate had no curvature to go by (steepest descent).
    bool Steepest() const { return pairs_.empty(); }

    const std::vector<Extended>& Positions() const { return x_; }
    const LawValues& Values() const { return values_; }

  private:
    struct Pair {
        std::vector<Extended> s;  // the step
        std::vector<Extended> y;  // the change of the gradient along it
        Extended rho;             // 1 / (s . y)
    };
    // -(inverse Hessian estimate) x gradient, by the two-loop recursion.
    std::vector<Extended> Direction() const;
    void Remember(const std::vector<Extended>& next, const LawValues& nextValues);

    const LawProbe& probe_;
    std::vector<Extended> x_;
    LawValues values_;
    std::deque<Pair> pairs_;
};

}  // namespace quendrel
