// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rigid-body displacements of the moving points and the space of their
// internal motions. With no held point, V does not change when the whole model
// is moved or turned: the three translations and the three rotations about the
// centre (two when all points lie on one line, none for a single point) leave
// it alone. The stability analysis names these modes and leaves them out of
// its verdict; Relax's Newton steps move only within the space orthogonal to
// them, where the Hessian of a minimum is positive definite.

#include <Eigen/Dense>
#include <vector>

#include "model/Extended.h"

namespace quendrel {

using ExtendedMatrix = Eigen::Matrix<Extended, Eigen::Dynamic, Eigen::Dynamic>;
using ExtendedVector = Eigen::Matrix<Extended, Eigen::Dynamic, 1>;

// The rigid-body displacements of the points at positions (x, y, z point
// after point): the translations, then the rotations about the centre, made
// orthonormal, without those that depend on the others. translations is set
// to the number of translations among the columns.
ExtendedMatrix RigidBasis(const std::vector<Extended>& positions, int& translations);

// An orthonormal basis of the space orthogonal to the columns of rigid, in n
// coordinates.
ExtendedMatrix Complement(const ExtendedMatrix& rigid, Eigen::Index n);

// The orthonormal basis of the internal motions of the moving points at
// positions: every coordinate when a point is held, else the complement of
// the rigid-body displacements.
ExtendedMatrix InternalBasis(const std::vector<Extended>& positions, bool anyHeld);

}  // namespace quendrel
