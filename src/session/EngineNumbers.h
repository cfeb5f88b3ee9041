// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The session's own way to the variables behind the named numbers; front
// ends set them through Session::SetNumber.

#include <string_view>

#include "model/Global.h"

namespace quendrel::session {

// The variable of the named number. Throws std::invalid_argument for a name
// that is not one of kNumberNames.
Extended* VariableOfNumber(std::string_view name);

}  // namespace quendrel::session
