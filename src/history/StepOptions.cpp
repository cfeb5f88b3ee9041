// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/StepOptions.h"

#include <cstddef>

#include "model/Global.h"

namespace quendrel {

// Copies the options of a step between the program's variables and a value that the history can
// log and compare. The numbers go through the table kStateNumbers, so one added there is handled
// here without further change, while a new switch has to be added to capture, apply and comparison
// alike.
StepOptions StepOptions::Capture() {
    StepOptions options;
    options.Cool = controls::Cool;
    options.Warm = controls::Warm;
    options.Taoscope = controls::Taoscope;
    options.Construction = controls::Construction;
    for (std::size_t k = 0; k < std::size(kStateNumbers); ++k)
        options.numbers[k] = *kStateNumbers[k].variable;
    return options;
}

void StepOptions::Apply() const {
    controls::Cool = Cool;
    controls::Warm = Warm;
    controls::Taoscope = Taoscope;
    controls::Construction = Construction;
    for (std::size_t k = 0; k < std::size(kStateNumbers); ++k)
        *kStateNumbers[k].variable = numbers[k];
}

bool operator==(const StepOptions& a, const StepOptions& b) {
    if (a.Cool != b.Cool || a.Warm != b.Warm || a.Taoscope != b.Taoscope ||
        a.Construction != b.Construction)
        return false;
    for (std::size_t k = 0; k < std::size(kStateNumbers); ++k) {
        // Compared by bits, since == would take 0.0 and -0.0 as equal.
        if (!SameBits(a.numbers[k], b.numbers[k]))
            return false;
    }
    return true;
}

}  // namespace quendrel
