// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers of the interaction law, named once for the law's radial factor
// (literal and fast) and for the pair potential whose negative slope it is:
//
//   U(r) = -s x^(-x^19) + 1.25E-12 y^(75/y) + sum over L of z_L^((2.5 - z_L^20) / w_L)
//
// with x = 9.45 r, y = 0.09 r, z_L = (1.029 / L) r and w_L = (0.1029 / L) r.
// Each is an extended number where it enters a product.

#include "model/Extended.h"

namespace quendrel::law {

// The soft step near r = 1 / 9.45: x = kCoreRate * r, U_core = -s x^(-x^kCorePower).
inline constexpr Extended kCoreRate = 9.45L;
inline constexpr int kCorePower = 19;

// The broad bump around y = e: y = kFarRate * r,
// U_far = kFarWeight * 10^kFarDecade * y^(kFarReach / y).
inline constexpr Extended kFarRate = 0.09L;
inline constexpr Extended kFarWeight = 125;
inline constexpr int kFarDecade = -14;
inline constexpr Extended kFarReach = 75;

// The bump just inside a shell of length L: z = (kShellRate / L) r,
// w = (kShellWidthRate / L) r, U_L = z^((kShellWall - z^kShellPower) / w).
inline constexpr Extended kShellRate = 1.029L;
inline constexpr Extended kShellWidthRate = 0.1029L;
inline constexpr Extended kShellWall = 2.5L;
inline constexpr int kShellPower = 20;
// kShellPower * kShellRate / kShellWidthRate * kShellRate: the factor of
// z^(kShellPower - 2) Ln z / L in the slope of the shell's exponent.
inline constexpr Extended kShellSlope = 205.8L;

}  // namespace quendrel::law
