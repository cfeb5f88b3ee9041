// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The history's setting in the program's settings file
// ($XDG_CONFIG_HOME/quendrel/quendrel.conf): key history/memoryMiB, the
// memory bound of a history in MiB (64 when missing or not a positive number).

#include <cstddef>

namespace quendrel {

std::size_t HistoryMemoryBound();

}  // namespace quendrel
