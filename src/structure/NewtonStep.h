// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Newton's step to the minimum of V on the exact Hessian (Hessian.h): the
// displacement d with H d = a, the accelerations being -grad V, taken within
// the internal motions of the moving points (RigidModes.h), where the Hessian
// of a minimum is positive definite. Relax finishes with such steps.

#include <memory>
#include <vector>

#include "structure/Hessian.h"

namespace quendrel {

class NewtonStep {
  public:
    // The Hessian's factor on the internal motions of the points at positions,
    // or nullptr when the Hessian is not valid or not positive definite there.
    static std::unique_ptr<NewtonStep> Make(const HessianResult& hessian,
                                            const std::vector<Extended>& positions, bool anyHeld);
    ~NewtonStep();
    NewtonStep(const NewtonStep&) = delete;
    NewtonStep& operator=(const NewtonStep&) = delete;

    // The displacement towards the minimum of the quadratic model, given the
    // accelerations at the point to move from.
    std::vector<Extended> Displacement(const std::vector<Extended>& force) const;

  private:
    struct Factor;
    explicit NewtonStep(std::unique_ptr<Factor> factor);
    std::unique_ptr<Factor> factor_;
};

}  // namespace quendrel
