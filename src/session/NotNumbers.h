// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Values of a model that are not numbers (NaN): a damaged model runs, but its
// results are worth nothing, and every front end says so in the same words.

#include <string>
#include <vector>

namespace quendrel::session {

// Positions and velocities of every slot.
int ModelValueCount();

// How many positions and velocities of the engine's model are NaN.
int NotNumberCount();

// The names of dt and the parameters (kNumberNames) that are NaN.
std::vector<std::string> NotNumberParameters();

// What a run found: the values of the model it started from, its parameters
// and the values of the state it ended in.
struct NotNumbersOfRun {
    int input = 0;
    std::vector<std::string> parameters{};
    int result = 0;

    bool Any() const { return input > 0 || result > 0 || !parameters.empty(); }
};

// "the parameter A1 of WHAT is not a number", or "the parameters A1 and B1
// of WHAT are not numbers" (names not empty).
std::string NotNumberParametersWarning(const std::vector<std::string>& names,
                                       const std::string& what);

// "N of 360 positions and velocities of WHAT are not numbers".
std::string NotNumbersWarning(int count, const std::string& what);

// The warnings of a run, in the order they are given: the model read, the
// result, the parameters of the model run.
std::vector<std::string> RunWarnings(const NotNumbersOfRun& found);

}  // namespace quendrel::session
