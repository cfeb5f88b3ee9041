// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/RigidModes.h"

namespace quendrel {

namespace {

// A rotation generator whose part orthogonal to the ones before is below this
// share of its length is a combination of them (points on one line).
constexpr Extended kDependent = 1e-9L;

}  // namespace

ExtendedMatrix RigidBasis(const std::vector<Extended>& positions, int& translations) {
    const Eigen::Index n = static_cast<Eigen::Index>(positions.size());
    const Eigen::Index m = n / 3;
    Extended centre[3] = {0, 0, 0};
    for (Eigen::Index p = 0; p < m; ++p) {
        // Each coordinate is divided by m as it is added. With no points the loop body never runs,
        // so there is no division by zero.
        for (int a = 0; a < 3; ++a)
            centre[a] += positions[3 * p + a] / m;
    }
    std::vector<ExtendedVector> candidates;
    for (int a = 0; a < 3; ++a) {
        ExtendedVector t = ExtendedVector::Zero(n);
        for (Eigen::Index p = 0; p < m; ++p)
            t[3 * p + a] = 1;
        candidates.push_back(t);
    }
    for (int a = 0; a < 3; ++a) {
        // The displacement e_a x (x_p - centre).
        ExtendedVector r = ExtendedVector::Zero(n);
        // b and c follow a cyclically, which gives the cross product its signs. For a = 2 (the z
        // axis), b = 0 and c = 1: a point at (1, 0, 0) from the centre is displaced by (0, 1, 0).
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (Eigen::Index p = 0; p < m; ++p) {
            r[3 * p + c] = positions[3 * p + b] - centre[b];
            r[3 * p + b] = -(positions[3 * p + c] - centre[c]);
        }
        candidates.push_back(r);
    }
    std::vector<ExtendedVector> basis;
    translations = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        ExtendedVector v = candidates[k];
        const Extended length = v.norm();
        // Gram-Schmidt, with each projection taken from what is left of v, which loses less to
        // rounding than projecting the original candidate.
        for (const ExtendedVector& b : basis)
            v -= b.dot(v) * b;
        // A zero length arises for a rotation of a single point, or about the line that holds all
        // points. The comparison is relative to the candidate's own length, so the size of the
        // model does not matter.
        if (length == 0 || v.norm() <= kDependent * length)
            continue;
        basis.push_back(v / v.norm());
        // The first three candidates are the translations, so they also come first among the
        // columns; callers split the matrix by this count.
        translations += k < 3 ? 1 : 0;
    }
    ExtendedMatrix result(n, static_cast<Eigen::Index>(basis.size()));
    for (std::size_t k = 0; k < basis.size(); ++k)
        result.col(static_cast<Eigen::Index>(k)) = basis[k];
    return result;
}

ExtendedMatrix Complement(const ExtendedMatrix& rigid, Eigen::Index n) {
    if (rigid.cols() == 0)
        return ExtendedMatrix::Identity(n, n);
    const Eigen::HouseholderQR<ExtendedMatrix> qr(rigid);
    // Multiplying by the identity writes out the full n x n orthogonal factor. Its first columns
    // span those of rigid, provided these are independent, and the remaining ones are orthogonal
    // to them. Two free points have n = 6 and 5 rigid columns, which leaves one internal motion.
    const ExtendedMatrix q = qr.householderQ() * ExtendedMatrix::Identity(n, n);
    return q.rightCols(n - rigid.cols());
}

ExtendedMatrix InternalBasis(const std::vector<Extended>& positions, bool anyHeld) {
    const Eigen::Index n = static_cast<Eigen::Index>(positions.size());
    if (anyHeld)
        return ExtendedMatrix::Identity(n, n);
    int translations = 0;
    return Complement(RigidBasis(positions, translations), n);
}

}  // namespace quendrel
