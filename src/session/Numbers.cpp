// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Numbers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "session/EngineNumbers.h"

namespace quendrel::session {

// Pairs the names in kNumberNames with the engine variables that hold their values. NumberNamed
// reads through the pointer VariableOfNumber finds, so an unknown name throws from both, while
// IsNumberName answers without throwing.
bool IsNumberName(std::string_view name) {
    return std::find(kNumberNames.begin(), kNumberNames.end(), name) != kNumberNames.end();
}

Extended NumberNamed(std::string_view name) {
    return *VariableOfNumber(name);
}

Extended* VariableOfNumber(std::string_view name) {
    // The order must match kNumberNames, since the index alone pairs them: "B2" is name 4 and
    // finds &B2.
    Extended* const variables[] = {&TimeStep, &A1, &B1, &A2, &B2, &C2, &D2, &A3, &B3, &C3, &D3};
    for (std::size_t k = 0; k < kNumberNames.size(); ++k) {
        if (kNumberNames[k] == name)
            return variables[k];
    }
    throw std::invalid_argument("no number is named " + std::string(name));
}

}  // namespace quendrel::session
