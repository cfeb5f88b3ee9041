// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A string grid addressed as (column, row) with a fixed heading row 0 and a
// fixed heading column 0. Row 0 is the table's horizontal header, so it stays
// in view while the rows scroll; rows 1..n-1 are the table's rows 0..n-2.
// Every column, the heading column included, shares one width, so a default
// section size set on the horizontal header sizes them all.

#include <QString>

class QTableWidget;

namespace quendrel {

// Lays out grid with the given counts (heading row and column included),
// column width and row height, read-only, every cell present and empty.
void SetupStringGrid(QTableWidget& grid, int columns, int rows, int columnWidth, int rowHeight);

void SetCell(QTableWidget& grid, int column, int row, const QString& text);
QString CellText(const QTableWidget& grid, int column, int row);

// Rows with the heading row.
int GridRowCount(const QTableWidget& grid);

}  // namespace quendrel
