// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks share: the shipped lattice loaded as at program start,
// and the two clocks of the cases that take turns on a shared machine: wall
// time, and the calling thread's processor time.

#include <chrono>
#include <ctime>

#include "files/ModelFile.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel {

// The program-start state with the lattice loaded; ModelRecord keeps the file.
using testing::LoadLattice;

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace quendrel
