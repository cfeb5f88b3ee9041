// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/PotentialChange.h"

#include <cmath>

namespace quendrel {

namespace {

// The relative rounding of V's sum of about 1,800 pair terms.
constexpr Extended kPotentialRounding = 1e-14L;

}  // namespace

Extended PotentialChange(const LawValues& from, const std::vector<Extended>& fromPositions,
                         const LawValues& to, const std::vector<Extended>& toPositions) {
    const Extended difference = to.potential - from.potential;
    // With V = -1000 the limit is 1e-11, so a difference of 5e-12 is left to the work estimate.
    if (std::fabs(difference) > kPotentialRounding * std::fabs(from.potential))
        return difference;
    Extended work = 0;
    for (std::size_t k = 0; k < toPositions.size(); ++k)
        work += (from.force[k] + to.force[k]) * (toPositions[k] - fromPositions[k]);
    // The forces point down V, so positive work means a fall: forces 2 and 1 over a step of 0.1
    // give -0.15.
    return -work / 2;
}

bool LowersPotential(const LawValues& from, const std::vector<Extended>& fromPositions,
                     const LawValues& to, const std::vector<Extended>& toPositions) {
    // Validity is tested first because an invalid result may hold no forces to index.
    return to.valid && PotentialChange(from, fromPositions, to, toPositions) < 0;
}

}  // namespace quendrel
