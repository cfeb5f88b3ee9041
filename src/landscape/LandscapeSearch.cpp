// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/LandscapeSearch.h"

namespace quendrel::landscape {

// Splits a search's hops among its walkers and runs one walker up to its share, reporting totals
// from the database. Ten hops over three walkers give 4, 3 and 3; plan.walkers must not be zero.
std::int64_t HopsOfWalker(const SearchPlan& plan, int k) {
    const std::int64_t walkers = plan.walkers;
    return plan.hops / walkers + (k < plan.hops % walkers ? 1 : 0);
}

SearchProgress ProgressOf(LandscapeDatabase& database) {
    SearchProgress progress;
    progress.hopsDone = database.HopsDone();
    progress.structures = database.StructureCount();
    progress.lowestPotential = database.LowestPotential();
    return progress;
}

bool RunWalker(session::Session& session, LandscapeDatabase& database, int k,
               const SearchPlan& plan, const std::function<bool()>& more,
               const std::function<void(HopResult)>& afterHop) {
    auto walker = BasinWalker::Resume(session, database, plan.firstWalker + k, plan.settings, more);
    if (!walker) {
        return false;
    }
    // The share is a total, not a number of new hops: a resumed walker at 30 of 34 does four more,
    // and one already there returns true at once.
    while (walker->hopsDone() < HopsOfWalker(plan, k)) {
        const auto result = walker->Hop(more);
        if (!result) {
            return false;
        }
        if (afterHop) {
            afterHop(*result);
        }
    }
    return true;
}

}  // namespace quendrel::landscape
