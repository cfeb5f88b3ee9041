// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Relax's setting in the program's settings file (platform/Settings.h):
//
//   [structure]
//   fmax=1e-06   ; Relax stops when the largest force on a moving point is at
//                ; most this (model lengths per time squared, unit masses)
//
// written with "." whatever the locale, to every digit of the value.

#include "model/Extended.h"

namespace quendrel {

// The fmax Relax uses: the setting when it is a positive finite number,
// otherwise kDefaultFmax.
Extended RelaxFmax();
// Keeps fmax for the next Relax and the next start of the program.
void RememberRelaxFmax(Extended fmax);

}  // namespace quendrel
