// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A basin-hopping search of the engine's model into a landscape database:
// its walkers, each continuing where the database says it stopped, and the
// share of the search's hops each walker does.

#include <cstdint>
#include <functional>
#include <string>

#include "landscape/BasinHopping.h"
#include "landscape/LandscapeDatabase.h"

namespace quendrel::landscape {

// The defaults: a step of a tenth of the law's middle shell radius (C3)
// moves a point across about one shell wall per hop of the shipped law, and
// kT of a hundredth of the shallowest pair well lets a walker climb out of a
// well about as deep; each is the model's own scale, not a fixed number.
struct SearchPlan {
    std::int64_t hops = 100;  // of the whole search, over all its starts
    int walkers = 1;
    std::int64_t firstWalker = 0;  // the index of the first walker
    HopSettings settings;
};

// The hops the plan's walker number k (from 0) does of the search's total:
// the total divided evenly, the first walkers one more where it does not.
std::int64_t HopsOfWalker(const SearchPlan& plan, int k);

// What a progress report shows.
struct SearchProgress {
    std::int64_t hopsDone = 0;
    std::int64_t structures = 0;
    std::optional<Extended> lowestPotential;
};

SearchProgress ProgressOf(LandscapeDatabase& database);

// Runs the plan's walker number k (from 0; its index counts from the plan's
// first) on the session's model until its share of hops is done (true) or
// more() stops it (false); afterHop is called after every hop recorded.
bool RunWalker(session::Session& session, LandscapeDatabase& database, int k,
               const SearchPlan& plan, const std::function<bool()>& more,
               const std::function<void(HopResult)>& afterHop = {});

}  // namespace quendrel::landscape
