// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/Stability.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "structure/RigidModes.h"

namespace quendrel {

namespace {

using Matrix = ExtendedMatrix;
using Vector = ExtendedVector;

// The eigenpairs of H within the space spanned by the orthonormal columns of
// basis, as modes of the given kind.
void AddModes(const Matrix& hessian, const Matrix& basis, ModeKind kind, std::vector<Mode>& modes) {
    // An empty space has no modes, such as the rotations of a single point; the solver is not run
    // on a 0 x 0 matrix.
    if (basis.cols() == 0)
        return;
    // The Hessian restricted to this space, with one row and column per basis vector. The solver
    // reads only one triangle of it, so the Hessian passed in has to be symmetric.
    const Matrix reduced = basis.transpose() * hessian * basis;
    const Eigen::SelfAdjointEigenSolver<Matrix> solver(reduced);
    for (Eigen::Index k = 0; k < reduced.cols(); ++k) {
        Mode mode;
        mode.omega2 = solver.eigenvalues()[k];
        mode.kind = kind;
        // The eigenvector is in coordinates of the basis; this takes it back to the 3m coordinates
        // of the points. It is of unit length already except for rounding, which the division
        // removes.
        const Vector v = basis * solver.eigenvectors().col(k);
        const Vector unit = v / v.norm();
        mode.vector.assign(unit.data(), unit.data() + unit.size());
        modes.push_back(std::move(mode));
    }
}

void Judge(StabilityResult& result) {
    RestFigures figures;
    figures.movingPoints = static_cast<int>(result.slotList.size());
    figures.largestForce = result.largestForce;
    figures.fmax = result.fmax;
    figures.tolerance = result.tolerance;
    for (const Mode& mode : result.modes) {
        if (mode.kind == ModeKind::Internal)
            figures.internalOmega2.push_back(mode.omega2);
    }
    const RestVerdict rest = JudgeRest(figures);
    result.verdict = rest.verdict;
    result.unstableCount = rest.unstableCount;
    result.flatCount = rest.flatCount;
}

}  // namespace

StabilityResult AnalyseStability(Extended fmax) {
    return AnalyseStability(LawProbe(CurrentMovingPoints()), fmax);
}

StabilityResult AnalyseStability(const LawProbe& probe, Extended fmax) {
    return AnalyseStabilityAt(probe, MovingPositions(probe.points()), fmax);
}

StabilityResult AnalyseStabilityAt(const LawProbe& probe, const std::vector<Extended>& positions,
                                   Extended fmax) {
    StabilityResult result;
    result.fmax = fmax;
    result.slotList = probe.points().slotList;
    // The verdict keeps its initial value, NoMovingPoints, and the modes stay empty.
    if (result.slotList.empty())
        return result;
    const LawValues here = probe.At(positions);
    const HessianResult hessian = CentralDifferenceHessian(probe, positions);
    // Both the forces here and the displaced evaluations of the Hessian are needed. On this return
    // the modes are empty and largestForce is still 0, so neither says anything about the state.
    if (!here.valid || !hessian.valid) {
        result.verdict = Verdict::CannotEvaluate;
        return result;
    }
    result.largestForce = LargestPointNorm(here.force);
    const Eigen::Index n = static_cast<Eigen::Index>(hessian.size);
    // The matrix is stored row by row while Eigen's default is column by column; the map reads it
    // in its own order and the assignment copies it into h.
    const Matrix h =
        Eigen::Map<const Eigen::Matrix<Extended, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>(
            hessian.matrix.data(), n, n);
    // For 20 moving points n is 60, so an entry error of 1e-12 gives 6e-11, which counts only
    // where it exceeds kFlatBound.
    result.tolerance = std::max(
        static_cast<Extended>(n) * std::max(hessian.asymmetry, hessian.roundingError), kFlatBound);

    // With a held point this stays without columns: the two rigid calls below add nothing, and
    // Complement returns the identity, so every mode is internal.
    Matrix rigid(n, 0);
    int translations = 0;
    if (!probe.points().anyHeld)
        rigid = RigidBasis(positions, translations);
    result.rigidCount = static_cast<int>(rigid.cols());
    AddModes(h, rigid.leftCols(translations), ModeKind::Translation, result.modes);
    AddModes(h, rigid.rightCols(rigid.cols() - translations), ModeKind::Rotation, result.modes);
    // The three spaces are orthogonal and together fill all n coordinates, so n modes result.
    AddModes(h, Complement(rigid, n), ModeKind::Internal, result.modes);
    // Equal w^2 keep the order of insertion: translations, rotations, internal.
    std::stable_sort(result.modes.begin(), result.modes.end(),
                     [](const Mode& a, const Mode& b) { return a.omega2 < b.omega2; });
    // Comes last because it reads the slots, the largest force, the tolerance and the modes set
    // above.
    Judge(result);
    return result;
}

std::string VerdictText(const StabilityResult& result) {
    return VerdictText(result.Rest());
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
    // Reached only by a value outside the enumeration.
    return "";
}

}  // namespace quendrel
