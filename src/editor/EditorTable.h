// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the gravon editor's table: row 0 holds the headings, row i
// (1..60) point i with its number in column 0 and three values in columns 1..3.

#include <string>

#include "model/Extended.h"

namespace quendrel {

// The heading row and one row per point slot.
inline constexpr int kEditorTableRows = kMaxTaons + 1;
inline constexpr int kEditorTableColumns = 4;

// The text of one cell, column 0..3 and row 0..60. The table shows the
// coordinates, or the velocities when velocitiesView is set; the first heading
// names the scope ("Taons" or "Gravons") or the view ("Velo"). The value cells
// of a point that is no gravon are empty.
std::string EditorTableText(int column, int row, bool velocitiesView);

}  // namespace quendrel
