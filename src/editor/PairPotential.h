#pragma once

// The pair potential whose negative derivative is the law's radial factor,
// evaluated for the editor's illustration only: the law itself never needs
// it. Plain library powers are used, so nothing here raises an error.

#include <array>

#include "model/Extended.h"

namespace quendrel {

// The shell lengths of the illustration: those of the square figure.
inline constexpr std::array<Extended, 3> kIllustrationShells = {0.3L, 0.671L, 1.2L};

// U(r) = -s x^(-x^19) + 1.25E-12 y^(75/y) + sum over L of z^((2.5 - z^20)/w)
// with x = 9.45 r, y = 0.09 r, z = 1.029 r / L, w = 0.1029 r / L; r > 0,
// scopeSign +1 for Taoscope, -1 for Gravoscope.
Extended PairPotential(Extended r, int scopeSign, const std::array<Extended, 3>& shells);

// -dU/dr by a central difference of step h: the radial factor as the picture
// shows it.
Extended PotentialSlope(Extended r, int scopeSign, const std::array<Extended, 3>& shells,
                        Extended h = 1e-7L);

}  // namespace quendrel
