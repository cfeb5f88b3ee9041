// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The potential energy V and the accelerations of the moving points at trial
// positions, in extended precision: the fast force pass, and the literal law
// where the fast pass cannot vouch for its result. A trial where the law
// raises (two points at one place, an overflow) or gives values that are not
// numbers is answered as not valid; nothing is thrown. The published
// positions are the same before and after every evaluation.

#include <functional>
#include <vector>

#include "structure/MovingPoints.h"

namespace quendrel {

struct LawValues {
    bool valid = false;
    Extended potential = 0;       // V of every present pair
    std::vector<Extended> force;  // the accelerations, laid out as the positions
};

class LawProbe {
  public:
    explicit LawProbe(MovingPoints points);

    // V and the forces with the moving points at positions (x, y, z point
    // after point, as MovingPositions lays them out).
    LawValues At(const std::vector<Extended>& positions) const;

    const MovingPoints& points() const { return points_; }
    // The evaluations of the law made so far (each a whole force pass).
    long Evaluations() const { return evaluations_; }
    // Those that were not valid.
    long Refused() const { return refused_; }

    // Test seam: trials for which refuse returns true are answered as if the
    // law had raised.
    void RefuseTrialsWhere(std::function<bool(const std::vector<Extended>&)> refuse) {
        refuse_ = std::move(refuse);
    }

  private:
    LawValues Evaluate() const;

    MovingPoints points_;
    std::function<bool(const std::vector<Extended>&)> refuse_;
    mutable long evaluations_ = 0;
    mutable long refused_ = 0;
};

}  // namespace quendrel
