// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the editor's distance calculators. They read the texts
// the editor's table shows, not the model arrays, so a value enters with the
// 15 significant digits it is displayed with.

#include <functional>
#include <string>
#include <string_view>

#include "model/Extended.h"

namespace quendrel {

// The text of the table cell at column 0..3 and row 0..60.
using TableCellText = std::function<std::string(int column, int row)>;

// The text of any row the way a string grid answers it: a row beyond the
// table reads as empty text, a negative row throws ListIndexError.
std::string GridCellText(const TableCellText& cell, int column, int row);

// The Euclidean distance between the three values of the two rows named by
// the number texts. In order: first number, its three cells, second number,
// its three cells; the first failing conversion throws (ConversionError for a
// number or a cell that is no number, ListIndexError for a negative number,
// FloatingPointError when the sum of squares overflows).
Extended DistanceBetweenRows(const TableCellText& cell, std::string_view firstNumber,
                             std::string_view secondNumber);

// The same distance as the result box shows it (the general number format).
std::string DistanceText(const TableCellText& cell, std::string_view firstNumber,
                         std::string_view secondNumber);

}  // namespace quendrel
