// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stability of the published state: the eigenvalues w^2 and the
// eigenvectors of the Hessian of V over the moving coordinates (Hessian.h),
// from Eigen's self-adjoint solver in extended precision, and a verdict.
//
// With no held point, V does not change when the whole model is moved or
// turned: the three translations and the three rotations about the centre
// (two when all points lie on one line, none for a single point) are rigid-
// body modes. They are split off exactly, named, and left out of the verdict;
// the other modes are the eigenvectors of the Hessian in the space orthogonal
// to them (RigidModes.h). The verdict on them is Verdict.h's rule.
//
// The tolerance comes from the error of the central differences: the error
// of one entry is at most the larger of the asymmetry of the raw differences
// and their rounding error (Hessian.h), and an eigenvalue moves by at most
// the norm of the error matrix, which is at most 3m times that; never below
// the flat bound (Verdict.h), where no w^2 tells one sign from the other.

#include <string>
#include <vector>

#include "structure/Hessian.h"
#include "structure/Relax.h"
#include "structure/Verdict.h"

namespace quendrel {

enum class ModeKind { Internal, Translation, Rotation };

struct Mode {
    Extended omega2 = 0;  // the eigenvalue w^2
    ModeKind kind = ModeKind::Internal;
    std::vector<Extended> vector;  // of unit length, laid out as MovingPositions
};

struct StabilityResult {
    std::vector<int> slotList;  // the moving points, in the order of the coordinates
    std::vector<Mode> modes;    // ascending by w^2
    Verdict verdict = Verdict::NoMovingPoints;
    int unstableCount = 0;
    int flatCount = 0;
    int rigidCount = 0;
    Extended tolerance = 0;
    Extended largestForce = 0;
    Extended fmax = 0;
    Extended step = kHessianStep;

    RestVerdict Rest() const { return {verdict, unstableCount, flatCount}; }
};

// The analysis of the published state, which it leaves untouched; at rest
// when the largest force is at most fmax.
StabilityResult AnalyseStability(Extended fmax = kDefaultFmax);
StabilityResult AnalyseStability(const LawProbe& probe, Extended fmax);
// The analysis with the moving points of probe at positions (laid out as
// MovingPositions).
StabilityResult AnalyseStabilityAt(const LawProbe& probe, const std::vector<Extended>& positions,
                                   Extended fmax);

// The verdict in words: "a minimum", "a saddle: unstable along 2 modes" ...
std::string VerdictText(const StabilityResult& result);
// "translation", "rotation" or "internal".
const char* ModeKindName(ModeKind kind);

}  // namespace quendrel
