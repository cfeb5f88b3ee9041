// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers written for other programs to read: 21 significant digits, enough
// for every extended value to read back to itself, "." as the decimal
// separator whatever the locale, "nan", "inf" and "-inf" where not finite.

#include <string>

#include "model/Extended.h"

namespace quendrel {

inline constexpr int kExactDigits = 21;

std::string ExactNumber(Extended value);

}  // namespace quendrel
