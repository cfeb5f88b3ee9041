// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When two minima of one law are the same structure: V equal within a
// tolerance, the same fingerprint (the sorted distances of each class of
// pairs, invariant under every allowed permutation and motion), and an
// alignment that confirms it: an allowed permutation and an allowed rigid
// motion after which no moving point is farther than the position tolerance
// from its partner, and whose root-mean-square displacement is below it.
//
// The tolerances (docs/landscape.md): Relax stops at a largest force of
// 1e-6; along the softest modes of the shipped models (w^2 about 0.04) that
// leaves a point up to 1e-6 / 0.04 = 2.5e-5 from the exact minimum. Two
// relaxations of one structure therefore agree in positions to a few 1e-5
// and in V to far less; a position tolerance of 1e-4 (times the model's size
// where it is above 1) keeps them together, while distinct minima differ by
// far more: the closest wells of the shipped law, whose V agree within 3e-11,
// lie 0.2 apart.

#include <optional>

#include "landscape/StructureShape.h"

namespace quendrel::landscape {

struct IdentityTolerances {
    double potential = 1e-9;  // |dV| at most this times max(1, |V|)
    double position = 1e-4;   // times max(1, the structure's size)
};

// The fingerprint: for each class of pairs (the two classes of the pair's
// points, or a class and a held point), the sorted distances.
struct Fingerprint {
    std::vector<std::vector<double>> distances;
};

Fingerprint FingerprintOf(const StructureShape& shape, const LawSymmetry& symmetry,
                          bool classesSwapped = false);

// The root-mean-square displacement of the best alignment found of b onto a,
// where one below the tolerance exists; none otherwise.
std::optional<double> AlignedDisplacement(const StructureShape& a, const StructureShape& b,
                                          const LawSymmetry& symmetry,
                                          const IdentityTolerances& tolerances = {});

bool SameStructure(const StructureShape& a, const StructureShape& b, const LawSymmetry& symmetry,
                   const IdentityTolerances& tolerances = {});

}  // namespace quendrel::landscape
