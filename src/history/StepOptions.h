// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a step reads besides the points: the "Cool", "Warm" and
// "Construction" check boxes, the scope, dt and the ten parameters. The
// history logs them whenever they change between steps.

#include <iterator>

#include "model/Extended.h"
#include "model/ModelState.h"

namespace quendrel {

struct StepOptions {
    bool Cool = false;
    bool Warm = false;
    bool Taoscope = false;
    bool Construction = false;
    // TimeStep and the parameters, in the order of kStateNumbers.
    Extended numbers[std::size(kStateNumbers)] = {};

    // The options as the program's variables hold them now.
    static StepOptions Capture();
    // Sets the program's variables to these options.
    void Apply() const;

    // Equal bit for bit.
    friend bool operator==(const StepOptions& a, const StepOptions& b);
};

}  // namespace quendrel
