// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers of the model that one command sets by name: dt and the
// parameters A1 .. D3 of the law.

#include <array>
#include <string_view>

#include "model/Extended.h"

namespace quendrel::session {

// The names in the model file's order.
inline constexpr std::array<std::string_view, 11> kNumberNames = {
    "dt", "A1", "B1", "A2", "B2", "C2", "D2", "A3", "B3", "C3", "D3"};

// Whether name is one of kNumberNames.
bool IsNumberName(std::string_view name);

// The engine's present value of the named number; name is one of
// kNumberNames.
Extended NumberNamed(std::string_view name);

}  // namespace quendrel::session
