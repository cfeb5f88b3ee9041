// SPDX-License-Identifier: GPL-3.0-or-later
// The four distance calculators below the editor's table: two number boxes
// and a result box in a row, Calculate and Reset under them. Calculators 1 and
// 2 stand in the left column, 3 and 4 in the right one.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/DistanceCalculator.h"
#include "editor/ui/EditDlg.h"
#include "platform/ConnectGuarded.h"
#include "platform/Placement.h"

namespace quendrel {

using platform::NewCaption;
using platform::PlaceNew;

namespace {

constexpr int kColumnLefts[] = {433, 600};
constexpr int kRowTops[] = {256, 338};
// Fits both columns: 433 + 162 = 595 stays left of 600, and 600 + 162 = 762 stays within the
// client width of 763.
constexpr int kCalculatorWidth = 162;

QLineEdit* NewNumberBox(QWidget* parent, platform::Place place) {
    auto* box = PlaceNew<QLineEdit>(parent, place);
    box->setText(QStringLiteral("0"));
    return box;
}

}  // namespace

// Groups the named members by calculator, index 0 being calculator 1. The pointers are copied as
// they are at the call, so the entries are null until BuildCalculators has run.
std::array<TEditDlg::Calculator, 4> TEditDlg::Calculators() const {
    return {{{EditCal1Part1, EditCal1Part2, EditResult1, Calculate1, Reset1},
             {EditCal2Part1, EditCal2Part2, EditResult2, Calculate2, Reset2},
             {EditCal3Part1, EditCal3Part2, EditResult3, Calculate3, Reset3},
             {EditCal4Part1, EditCal4Part2, EditResult4, Calculate4, Reset4}}};
}

void TEditDlg::BuildCalculators() {
    SerialNumberHeading = NewCaption(
        this, QStringLiteral("S e r i a l   n u m b e r   o f   g r a v o n s  "), 440, 240);

    // Addresses of the members, so that one loop can fill separately named pointers. The five
    // lists must keep the same order, or a button would stand beside another calculator's boxes.
    QLineEdit** const firstNumbers[] = {&EditCal1Part1, &EditCal2Part1, &EditCal3Part1,
                                        &EditCal4Part1};
    QLineEdit** const secondNumbers[] = {&EditCal1Part2, &EditCal2Part2, &EditCal3Part2,
                                         &EditCal4Part2};
    QLineEdit** const results[] = {&EditResult1, &EditResult2, &EditResult3, &EditResult4};
    QPushButton** const calculates[] = {&Calculate1, &Calculate2, &Calculate3, &Calculate4};
    QPushButton** const resets[] = {&Reset1, &Reset2, &Reset3, &Reset4};

    // A little smaller than the dialog's font, so that "Result N" fits beside
    // the title within the column.
    QFont captionFont = font();
    captionFont.setPixelSize(10);
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        // k runs down the left column first: k = 2, the third calculator, has k / 2 = 1 and k % 2
        // = 0 and stands at (600, 256).
        const int left = kColumnLefts[k / 2];
        const int top = kRowTops[k % 2];
        NewCaption(this, QStringLiteral("Calculation of distance ") + n, left, top, captionFont);
        QLabel* resultCaption =
            NewCaption(this, QStringLiteral("Result ") + n, left, top, captionFont);
        // Placed at the left only to be sized to its text; its width then lets it end at the
        // column's right edge.
        resultCaption->move(left + kCalculatorWidth - resultCaption->width(), top);
        *firstNumbers[k] = NewNumberBox(this, {left, top + 16, 32, 21});
        *secondNumbers[k] = NewNumberBox(this, {left + 36, top + 16, 32, 21});
        *results[k] = NewNumberBox(this, {left + 72, top + 16, kCalculatorWidth - 72, 21});
        *calculates[k] = PlaceNew<QPushButton>(this, {left, top + 41, 84, 23});
        (*calculates[k])->setText(QStringLiteral("Calculate ") + n);
        *resets[k] = PlaceNew<QPushButton>(this, {left + 88, top + 41, kCalculatorWidth - 88, 23});
        (*resets[k])->setText(QStringLiteral("Reset ") + n);
    }
}

// Runs after BuildComponents, since it needs buttons that exist.
void TEditDlg::ConnectCalculators() {
    const auto calculators = Calculators();
    for (int k = 0; k < 4; ++k) {
        // k is captured by value, because the loop variable is gone when a button is clicked.
        platform::ConnectGuarded(calculators[k].calculate, &QPushButton::clicked, this,
                                 [this, k] { CalculateClick(k); });
        platform::ConnectGuarded(calculators[k].reset, &QPushButton::clicked, this,
                                 [this, k] { ResetClick(k); });
    }
}

// Hands DistanceText the two numbers as typed, with no key filter before them, and a reader of the
// table's cells, so the calculation gets the text shown in the table and not the model's values.
void TEditDlg::CalculateClick(int index) {
    const Calculator calculator = Calculators()[index];
    const TableCellText cell = [this](int column, int row) { return CellTextAt(column, row); };
    const std::string distance =
        DistanceText(cell, platform::ToEightBit(calculator.firstNumber->text()),
                     platform::ToEightBit(calculator.secondNumber->text()));
    calculator.result->setText(platform::FromEightBit(distance));
    // A result is read from its first digit: the box must not scroll to the end.
    calculator.result->setCursorPosition(0);
}

// Restores the "0" the boxes were built with; the table and the model are not touched.
void TEditDlg::ResetClick(int index) {
    const Calculator calculator = Calculators()[index];
    for (QLineEdit* box : {calculator.firstNumber, calculator.secondNumber, calculator.result}) {
        box->setText(QStringLiteral("0"));
    }
}

}  // namespace quendrel
