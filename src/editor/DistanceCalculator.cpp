// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DistanceCalculator.h"

#include <cmath>

#include "editor/EditorTable.h"
#include "model/Errors.h"
#include "model/NumberText.h"

namespace quendrel {

namespace {

struct RowValues {
    Extended x, y, z;
};

// The three values of the row named by a number text, read column by column.
RowValues ReadRow(const TableCellText& cell, std::string_view number) {
    const Integer row = ParseInt(number);
    RowValues values{};
    values.x = ParseFloat(GridCellText(cell, 1, row));
    values.y = ParseFloat(GridCellText(cell, 2, row));
    values.z = ParseFloat(GridCellText(cell, 3, row));
    return values;
}

Extended Square(Extended d) {
    return d * d;
}

}  // namespace

std::string GridCellText(const TableCellText& cell, int column, int row) {
    if (row < 0)
        throw ListIndexError(row);
    if (row >= kEditorTableRows)
        return {};
    return cell(column, row);
}

Extended DistanceBetweenRows(const TableCellText& cell, std::string_view firstNumber,
                             std::string_view secondNumber) {
    const RowValues p1 = ReadRow(cell, firstNumber);
    const RowValues p2 = ReadRow(cell, secondNumber);
    Extended s = Square(p2.x - p1.x);
    s = Square(p2.y - p1.y) + s;
    s = Square(p2.z - p1.z) + s;
    // The cells are finite, so only an overflow of the squares can leave s infinite.
    if (std::isinf(s))
        throw FloatingPointError(FloatingPointError::Kind::Overflow);
    return std::sqrt(s);
}

std::string DistanceText(const TableCellText& cell, std::string_view firstNumber,
                         std::string_view secondNumber) {
    return FormatGeneral(DistanceBetweenRows(cell, firstNumber, secondNumber));
}

}  // namespace quendrel
