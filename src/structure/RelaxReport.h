// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Relax found, with the stability analysis of its result: the one
// summary the front ends show after a Relax.

#include <string>

#include "structure/Relax.h"
#include "structure/Stability.h"

namespace quendrel {

// RelaxSummary, followed, where Relax converged without judging the rest it
// reached itself, by the verdict of after (the analysis of its result): "The
// result is a minimum: stable along every mode." or, for a saddle, "The
// result is a saddle: unstable along 1 mode; Relax stopped where the forces
// vanish, and a small push along mode 1 lowers V."
std::string RelaxReport(const RelaxResult& result, Extended fmax, const StabilityResult& after);

}  // namespace quendrel
