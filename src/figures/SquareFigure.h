// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quendrel {

// Writes the four gravons of the square figure into points 1..4 of the model
// (positions, velocities, their step copies, gravon flags) and of the view,
// and sets the ten interaction parameters to their defaults.
void BuildSquareFigure();

}  // namespace quendrel
