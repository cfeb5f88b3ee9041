// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pair interaction law: the acceleration of one point from all present
// partners. Reads PosX..PosZ, IsGravon, TaonCount, A3..D3 and the scope flag.
// Division by zero, invalid operations and overflow throw FloatingPointError.

#include "model/Extended.h"

namespace quendrel {

// x raised to y as Exp(y * Ln x); defined for x > 0 only.
Extended Power(Extended x, Extended y);

// +1 while Taoscope is selected, -1 while Gravoscope is.
Integer ScopeSign();

// 1 when i - j is even, otherwise -ScopeSign().
Integer PairSign(int i, int j);

// The radial factor F(r) of the law, the negative derivative of the pair potential.
Extended RadialFactor(Extended r);

// Acceleration components of point i (1..60).
Extended ForceX(int i);
Extended ForceY(int i);
Extended ForceZ(int i);

}  // namespace quendrel
