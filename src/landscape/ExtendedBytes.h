// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Extended values as the model file stores them, ten bytes each, so that a
// structure read back from the database is the one found, bit for bit.

#include <string>
#include <string_view>
#include <vector>

#include "model/Extended.h"

namespace quendrel::landscape {

std::string ExtendedBytes(const std::vector<Extended>& values);
// Throws QuendrelError when the bytes are not a whole number of values.
std::vector<Extended> ExtendedValues(std::string_view bytes);

}  // namespace quendrel::landscape
