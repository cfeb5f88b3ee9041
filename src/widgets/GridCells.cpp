// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GridCells.h"

#include <QHeaderView>
#include <QTableWidget>

namespace quendrel {

namespace {

// The item that holds cell (column, row).
QTableWidgetItem* ItemOf(const QTableWidget& grid, int column, int row) {
    // Heading row 0 is no table row, so grid row 3 is table row 2. The result is null where no
    // item has been set.
    return row == 0 ? grid.horizontalHeaderItem(column) : grid.item(row - 1, column);
}

// Enabled but not selectable, and coloured like a button so that column 0 looks like a heading.
QTableWidgetItem* NewHeadingCell(const QPalette& palette) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(palette.button());
    item->setForeground(palette.buttonText());
    return item;
}

QTableWidgetItem* NewValueCell() {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// Expects rows to count the heading, so 5 rows make 4 table rows. Calling it again drops the old
// texts, since clear() removes the items and the header items.
void SetupStringGrid(QTableWidget& grid, int columns, int rows, int columnWidth, int rowHeight) {
    grid.clear();
    grid.setColumnCount(columns);
    grid.setRowCount(rows - 1);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setWordWrap(false);
    // A cell too narrow for its number shows the number's start, cut at the
    // cell's edge; no mark is added, for no character may look like a digit.
    grid.setTextElideMode(Qt::ElideNone);
    grid.setCornerButtonEnabled(false);
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum is lowered before the default size is set, so the style's own minimum does not
    // stand in the way of a small row height.
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setDefaultSectionSize(rowHeight);

    QHeaderView& header = *grid.horizontalHeader();
    header.setSectionResizeMode(QHeaderView::Interactive);
    header.setMinimumSectionSize(1);
    header.setDefaultSectionSize(columnWidth);
    header.setStretchLastSection(false);
    header.setHighlightSections(false);
    header.setTextElideMode(Qt::ElideNone);
    header.setSectionsClickable(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header stands for row 0 and therefore gets the height of the other rows.
    header.setFixedHeight(rowHeight);

    for (int column = 0; column < columns; ++column) {
        // The grid owns the items handed to it. SetCell skips a cell without an item, so each one
        // is created here.
        grid.setHorizontalHeaderItem(column, new QTableWidgetItem);
        for (int row = 1; row < rows; ++row) {
            grid.setItem(row - 1, column,
                         column == 0 ? NewHeadingCell(grid.palette()) : NewValueCell());
        }
    }
}

// An unchanged text is not set again, which spares the change signal and the repaint when a
// listing is refilled with the same values.
void SetCell(QTableWidget& grid, int column, int row, const QString& text) {
    QTableWidgetItem* item = ItemOf(grid, column, row);
    if (item != nullptr && item->text() != text) {
        item->setText(text);
    }
}

QString CellText(const QTableWidget& grid, int column, int row) {
    const QTableWidgetItem* item = ItemOf(grid, column, row);
    return item != nullptr ? item->text() : QString();
}

int GridRowCount(const QTableWidget& grid) {
    return grid.rowCount() + 1;
}

}  // namespace quendrel
