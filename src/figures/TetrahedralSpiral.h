// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quendrel {

// Writes the 19 points of the tetrahedral spiral into ViewX/ViewY/ViewZ[1..19].
void BuildTetrahedralSpiral();

}  // namespace quendrel
