// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/NotNumbers.h"

#include <cmath>

#include "model/Global.h"
#include "session/Numbers.h"

namespace quendrel::session {

// Looks for NaN in the engine's global state and puts the findings into sentences. The two scans
// read the globals as they stand at the moment of the call, while the wording functions work from
// their arguments. RunWarnings joins the two halves: it takes the counts and names gathered in a
// NotNumbersOfRun, and a run without findings gives an empty list.
int ModelValueCount() {
    return 6 * kMaxTaons;
}

int NotNumberCount() {
    int count = 0;
    // Slots count from 1. The scan goes up to kMaxTaons whatever TaonCount is, so that the count
    // fits the total that ModelValueCount gives.
    for (int i = 1; i <= kMaxTaons; ++i) {
        for (const Extended value : {PosX[i], PosY[i], PosZ[i], VelX[i], VelY[i], VelZ[i]})
            count += std::isnan(value) ? 1 : 0;
    }
    return count;
}

std::vector<std::string> NotNumberParameters() {
    std::vector<std::string> names;
    for (const std::string_view name : kNumberNames) {
        if (std::isnan(NumberNamed(name)))
            names.emplace_back(name);
    }
    return names;
}

std::string NotNumberParametersWarning(const std::vector<std::string>& names,
                                       const std::string& what) {
    // front() needs at least one name; RunWarnings checks that before it calls.
    std::string list = names.front();
    for (std::size_t k = 1; k < names.size(); ++k)
        list += (k + 1 == names.size() ? " and " : ", ") + names[k];
    return std::string(names.size() == 1 ? "the parameter " : "the parameters ") + list + " of " +
           what + (names.size() == 1 ? " is not a number" : " are not numbers");
}

std::string NotNumbersWarning(int count, const std::string& what) {
    return std::to_string(count) + " of " + std::to_string(ModelValueCount()) +
           " positions and velocities of " + what + " are not numbers";
}

std::vector<std::string> RunWarnings(const NotNumbersOfRun& found) {
    std::vector<std::string> warnings;
    if (found.input > 0)
        warnings.push_back(NotNumbersWarning(found.input, "the model read"));
    if (found.result > 0)
        warnings.push_back(NotNumbersWarning(found.result, "the result"));
    if (!found.parameters.empty())
        warnings.push_back(NotNumberParametersWarning(found.parameters, "the model run"));
    return warnings;
}

}  // namespace quendrel::session
