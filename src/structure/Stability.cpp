// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/Stability.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

namespace quendrel {

namespace {

using Matrix = Eigen::Matrix<Extended, Eigen::Dynamic, Eigen::Dynamic>;
using Vector = Eigen::Matrix<Extended, Eigen::Dynamic, 1>;

// A rotation generator whose part orthogonal to the ones before is below this
// share of its length is a combination of them (points on one line).
constexpr Extended kDependent = 1e-9L;

// The rigid-body displacements of the points at positions: three
// translations, then the rotations about the centre, made orthonormal and
// without the ones that depend on the others. Returns the translations'
// count in translations.
Matrix RigidBasis(const std::vector<Extended>& positions, int& translations) {
    const Eigen::Index n = static_cast<Eigen::Index>(positions.size());
    const Eigen::Index m = n / 3;
    Extended centre[3] = {0, 0, 0};
    for (Eigen::Index p = 0; p < m; ++p) {
        for (int a = 0; a < 3; ++a)
            centre[a] += positions[3 * p + a] / m;
    }
    std::vector<Vector> candidates;
    for (int a = 0; a < 3; ++a) {
        Vector t = Vector::Zero(n);
        for (Eigen::Index p = 0; p < m; ++p)
            t[3 * p + a] = 1;
        candidates.push_back(t);
    }
    for (int a = 0; a < 3; ++a) {
        // The displacement e_a x (x_p - centre).
        Vector r = Vector::Zero(n);
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (Eigen::Index p = 0; p < m; ++p) {
            r[3 * p + c] = positions[3 * p + b] - centre[b];
            r[3 * p + b] = -(positions[3 * p + c] - centre[c]);
        }
        candidates.push_back(r);
    }
    std::vector<Vector> basis;
    translations = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        Vector v = candidates[k];
        const Extended length = v.norm();
        for (const Vector& b : basis)
            v -= b.dot(v) * b;
        if (length == 0 || v.norm() <= kDependent * length)
            continue;
        basis.push_back(v / v.norm());
        translations += k < 3 ? 1 : 0;
    }
    Matrix result(n, static_cast<Eigen::Index>(basis.size()));
    for (std::size_t k = 0; k < basis.size(); ++k)
        result.col(static_cast<Eigen::Index>(k)) = basis[k];
    return result;
}

// The eigenpairs of H within the space spanned by the orthonormal columns of
// basis, as modes of the given kind.
void AddModes(const Matrix& hessian, const Matrix& basis, ModeKind kind, std::vector<Mode>& modes) {
    if (basis.cols() == 0)
        return;
    const Matrix reduced = basis.transpose() * hessian * basis;
    const Eigen::SelfAdjointEigenSolver<Matrix> solver(reduced);
    for (Eigen::Index k = 0; k < reduced.cols(); ++k) {
        Mode mode;
        mode.omega2 = solver.eigenvalues()[k];
        mode.kind = kind;
        const Vector v = basis * solver.eigenvectors().col(k);
        const Vector unit = v / v.norm();
        mode.vector.assign(unit.data(), unit.data() + unit.size());
        modes.push_back(std::move(mode));
    }
}

// An orthonormal basis of the space orthogonal to the columns of rigid.
Matrix Complement(const Matrix& rigid, Eigen::Index n) {
    if (rigid.cols() == 0)
        return Matrix::Identity(n, n);
    const Eigen::HouseholderQR<Matrix> qr(rigid);
    const Matrix q = qr.householderQ() * Matrix::Identity(n, n);
    return q.rightCols(n - rigid.cols());
}

void Judge(StabilityResult& result) {
    if (result.largestForce > result.fmax) {
        result.verdict = Verdict::NotAtRest;
        return;
    }
    for (const Mode& mode : result.modes) {
        if (mode.kind != ModeKind::Internal)
            continue;
        if (mode.omega2 < -result.tolerance)
            ++result.unstableCount;
        else if (mode.omega2 <= result.tolerance)
            ++result.flatCount;
    }
    result.verdict = result.unstableCount > 0 ? Verdict::Saddle
                     : result.flatCount > 0   ? Verdict::Flat
                                              : Verdict::Minimum;
}

}  // namespace

StabilityResult AnalyseStability(Extended fmax) {
    return AnalyseStability(LawProbe(CurrentMovingPoints()), fmax);
}

StabilityResult AnalyseStability(const LawProbe& probe, Extended fmax) {
    StabilityResult result;
    result.fmax = fmax;
    result.slotList = probe.points().slotList;
    if (result.slotList.empty())
        return result;
    const std::vector<Extended> positions = MovingPositions(probe.points());
    const LawValues here = probe.At(positions);
    const HessianResult hessian = CentralDifferenceHessian(probe, positions);
    if (!here.valid || !hessian.valid) {
        result.verdict = Verdict::CannotEvaluate;
        return result;
    }
    result.largestForce = LargestPointNorm(here.force);
    const Eigen::Index n = static_cast<Eigen::Index>(hessian.size);
    const Matrix h =
        Eigen::Map<const Eigen::Matrix<Extended, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>(
            hessian.matrix.data(), n, n);
    result.tolerance =
        static_cast<Extended>(n) * std::max(hessian.asymmetry, hessian.roundingError);

    Matrix rigid(n, 0);
    int translations = 0;
    if (!probe.points().anyHeld)
        rigid = RigidBasis(positions, translations);
    result.rigidCount = static_cast<int>(rigid.cols());
    AddModes(h, rigid.leftCols(translations), ModeKind::Translation, result.modes);
    AddModes(h, rigid.rightCols(rigid.cols() - translations), ModeKind::Rotation, result.modes);
    AddModes(h, Complement(rigid, n), ModeKind::Internal, result.modes);
    std::stable_sort(result.modes.begin(), result.modes.end(),
                     [](const Mode& a, const Mode& b) { return a.omega2 < b.omega2; });
    Judge(result);
    return result;
}

std::string VerdictText(const StabilityResult& result) {
    const auto modes = [](int k) { return std::to_string(k) + (k == 1 ? " mode" : " modes"); };
    switch (result.verdict) {
        case Verdict::Minimum:
            return "a minimum: stable along every mode";
        case Verdict::Saddle:
            return "a saddle: unstable along " + modes(result.unstableCount);
        case Verdict::Flat:
            return "flat along " + modes(result.flatCount) + " (w^2 within the tolerance of 0)";
        case Verdict::NotAtRest:
            return "not at rest: relax first";
        case Verdict::NoMovingPoints:
            return "no moving points";
        case Verdict::CannotEvaluate:
            return "the law cannot be evaluated at or next to these positions";
    }
    return {};
}

const char* ModeKindName(ModeKind kind) {
    switch (kind) {
        case ModeKind::Translation:
            return "translation";
        case ModeKind::Rotation:
            return "rotation";
        case ModeKind::Internal:
            return "internal";
    }
    return "";
}

}  // namespace quendrel
