// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pair potential U(r) of the interaction law, whose negative derivative
// is the law's radial factor F(r): used by the potential energy of a model and
// by the editor's illustration. Plain library powers are used and nothing
// here raises an error or leaves a floating-point flag behind.

#include <array>

#include "model/Extended.h"

namespace quendrel {

// U(r) = -s x^(-x^19) + 1.25E-12 y^(75/y) + sum over L of z^((2.5 - z^20)/w)
// with x = 9.45 r, y = 0.09 r, z = 1.029 r / L, w = 0.1029 r / L, for r >= 0
// and positive shell lengths; scopeSign +1 for Taoscope, -1 for Gravoscope.
// At r = 0 it is its limit -s.
Extended PairPotential(Extended r, int scopeSign, const std::array<Extended, 3>& shells);

// -dU/dr by a central difference of step h (r > h).
Extended PotentialSlope(Extended r, int scopeSign, const std::array<Extended, 3>& shells,
                        Extended h = 1e-7L);

}  // namespace quendrel
