// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/RelaxReport.h"

namespace quendrel {

namespace {

// The number (from 1) of the lowest internal mode: the most unstable one.
std::size_t LowestInternalMode(const StabilityResult& after) {
    // The modes ascend by w^2, so the first internal one met is the lowest. Rigid-body modes ahead
    // of it count too: with three of them first, the answer is 4.
    for (std::size_t k = 0; k < after.modes.size(); ++k) {
        if (after.modes[k].kind == ModeKind::Internal)
            return k + 1;
    }
    // No internal mode; 0 cannot be mistaken for a mode, since the numbers start at 1.
    return 0;
}

}  // namespace

std::string RelaxReport(const RelaxResult& result, Extended fmax, const StabilityResult& after) {
    std::string report = RelaxSummary(result, fmax);
    if (result.outcome != RelaxOutcome::Converged || result.rest)
        return report;
    // The report still lacks its full stop here, so that the saddle clause can join the same
    // sentence.
    report += " The result is " + VerdictText(after);
    if (after.verdict == Verdict::Saddle)
        report += "; Relax stopped where the forces vanish, and a small push along mode " +
                  std::to_string(LowestInternalMode(after)) + " lowers V";
    return report + ".";
}

}  // namespace quendrel
