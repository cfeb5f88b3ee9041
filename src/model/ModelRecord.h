// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quendrel {

// Size of the one record of a model file.
inline constexpr std::size_t kModelRecordSize = 3784;

// The raw bytes of one model file record (layout in files/ModelFile.h).
using ModelRecordBuffer = std::array<std::uint8_t, kModelRecordSize>;

}  // namespace quendrel
