// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counting the values of a model that are not numbers (NaN): a damaged model
// runs, but its results are worth nothing, and the runner says so.

#include <cmath>
#include <string>
#include <vector>

#include "batch/ParameterSettings.h"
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

// The names of dt and the parameters (as --set names them) that are NaN.
inline std::vector<std::string> NotNumberParameters() {
    std::vector<std::string> names;
    for (const SettableValue& settable : SettableValues()) {
        if (std::isnan(*settable.value))
            names.emplace_back(settable.name);
    }
    return names;
}

// The warning for the parameters of what that are not numbers (names not
// empty).
inline std::string NotNumberParametersWarning(const std::vector<std::string>& names,
                                              const std::string& what) {
    std::string list = names.front();
    for (std::size_t k = 1; k < names.size(); ++k)
        list += (k + 1 == names.size() ? " and " : ", ") + names[k];
    return "warning: " + std::string(names.size() == 1 ? "the parameter " : "the parameters ") +
           list + " of " + what + (names.size() == 1 ? " is not a number" : " are not numbers");
}

// The warning for count values that are not numbers in what (the input or
// the result).
inline std::string NotNumbersWarning(int count, const std::string& what) {
    return "warning: " + std::to_string(count) + " of " + std::to_string(kModelValueCount) +
           " positions and velocities of " + what + " are not numbers";
}

}  // namespace quendrel::batch
