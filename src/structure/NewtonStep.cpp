// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/NewtonStep.h"

#include "structure/RigidModes.h"

namespace quendrel {

struct NewtonStep::Factor {
    ExtendedMatrix basis;  // orthonormal columns spanning the internal motions
    Eigen::LLT<ExtendedMatrix> cholesky;
};

NewtonStep::NewtonStep(std::unique_ptr<Factor> factor) : factor_(std::move(factor)) {}
// Defined here because the unique_ptr can only delete a Factor where that type is complete.
NewtonStep::~NewtonStep() = default;

// Returns nullptr for an empty Hessian as well, and when the points have no internal motion;
// callers must test for it.
std::unique_ptr<NewtonStep> NewtonStep::Make(const HessianResult& hessian,
                                             const std::vector<Extended>& positions, bool anyHeld) {
    if (!hessian.valid || hessian.size == 0)
        return nullptr;
    const Eigen::Index n = static_cast<Eigen::Index>(hessian.size);
    const ExtendedMatrix h =
        Eigen::Map<const Eigen::Matrix<Extended, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>(
            hessian.matrix.data(), n, n);
    auto factor = std::make_unique<Factor>();
    factor->basis = InternalBasis(positions, anyHeld);
    if (factor->basis.cols() == 0)
        return nullptr;
    // The Hessian is reduced to the internal motions before it is factored, since rigid motions
    // with no curvature would make the full matrix singular.
    factor->cholesky.compute(factor->basis.transpose() * h * factor->basis);
    if (factor->cholesky.info() != Eigen::Success)
        return nullptr;
    return std::unique_ptr<NewtonStep>(new NewtonStep(std::move(factor)));
}

// Solves in the reduced coordinates and maps back, so any part of force outside the basis is
// dropped. The factor can serve later forces of the same layout.
std::vector<Extended> NewtonStep::Displacement(const std::vector<Extended>& force) const {
    const ExtendedVector a =
        Eigen::Map<const ExtendedVector>(force.data(), static_cast<Eigen::Index>(force.size()));
    const ExtendedVector d =
        factor_->basis * factor_->cholesky.solve(factor_->basis.transpose() * a);
    return std::vector<Extended>(d.data(), d.data() + d.size());
}

}  // namespace quendrel
