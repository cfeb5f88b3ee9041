// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counting the values of a model that are not numbers (NaN): a damaged model
// runs, but its results are worth nothing, and the runner says so.

#include <cmath>
#include <string>

#include "model/Global.h"

namespace quendrel::batch {

// Positions and velocities of every slot.
inline constexpr int kModelValueCount = 6 * kMaxTaons;

// How many positions and velocities of the model are NaN.
inline int NotNumberCount() {
    int count = 0;
    for (int i = 1; i <= kMaxTaons; ++i) {
        for (const Extended value : {PosX[i], PosY[i], PosZ[i], VelX[i], VelY[i], VelZ[i]})
            count += std::isnan(value) ? 1 : 0;
    }
    return count;
}

// The warning for count values that are not numbers in what (the input or
// the result).
inline std::string NotNumbersWarning(int count, const std::string& what) {
    return "warning: " + std::to_string(count) + " of " + std::to_string(kModelValueCount) +
           " positions and velocities of " + what + " are not numbers";
}

}  // namespace quendrel::batch
