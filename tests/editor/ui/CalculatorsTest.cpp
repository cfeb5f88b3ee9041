// SPDX-License-Identifier: GPL-3.0-or-later
// The four distance calculators of the editor, through their buttons: each
// reads its own boxes and the table as it is shown.

#include <array>
#include <ostream>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "editor/ui/EditorFixture.h"

namespace quendrel::testing {
namespace {

// Drives the four distance calculators as a user would: texts go into two boxes, a button is
// clicked and the answer is read from the result box. BoxesOf gathers each calculator's widgets,
// so the same checks run for an index from 0 to 3. The row numbers typed pick rows of the editor's
// table, whose cell texts are the input; the points must therefore be in the table before a click,
// and switching its view changes what is computed. A failed conversion leaves its message in the
// fixture's seam and the old result in the box.
struct CalculatorBoxes {
    QLineEdit* first;
    QLineEdit* second;
    QLineEdit* result;
    QPushButton* calculate;
    QPushButton* reset;
};

// Index k holds the widgets numbered k + 1. The pointers are borrowed from the dialog and must not
// outlive it.
std::array<CalculatorBoxes, 4> BoxesOf(TEditDlg& d) {
    return {{{d.EditCal1Part1, d.EditCal1Part2, d.EditResult1, d.Calculate1, d.Reset1},
             {d.EditCal2Part1, d.EditCal2Part2, d.EditResult2, d.Calculate2, d.Reset2},
             {d.EditCal3Part1, d.EditCal3Part2, d.EditResult3, d.Calculate3, d.Reset3},
             {d.EditCal4Part1, d.EditCal4Part2, d.EditResult4, d.Calculate4, d.Reset4}}};
}

class Calculators : public EditorFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // Points 1 and 2 lie 3 apart in x and 4 in y, which gives the distance 5; their velocities
        // differ only in the third component, 1 against 3, which gives 2.
        PutPoint(1, 0, 0, 0, 1, 1, 1);
        PutPoint(2, 3, 4, 0, 1, 1, 3);
        PutPoint(3, 1, 1, 0);
        // The false flag makes this point no gravon, so its cells are blank and a calculation with
        // row 4 fails despite the coordinates.
        PutPoint(4, 5, 5, 5, 5, 5, 5, false);
        // Showing the dialog fills the table, so the points have to be set before.
        ShowDialog();
    }

    CalculatorBoxes boxes() { return BoxesOf(dialog())[GetParam()]; }

    // Returns what the result box holds after the click; after a failed conversion that is the
    // previous result.
    std::string Calculate(const char* first, const char* second) {
        boxes().first->setText(first);
        boxes().second->setText(second);
        boxes().calculate->click();
        return boxes().result->text().toStdString();
    }
};

TEST_P(Calculators, StartAtZeroWithTheirCaptions) {
    const QString n = QString::number(GetParam() + 1);
    EXPECT_EQ(boxes().calculate->text(), "Calculate " + n);
    EXPECT_EQ(boxes().reset->text(), "Reset " + n);
    for (QLineEdit* box : {boxes().first, boxes().second, boxes().result}) {
        EXPECT_EQ(box->text(), "0");
    }
}

TEST_P(Calculators, MeasureTheDistanceBetweenTwoRows) {
    EXPECT_EQ(Calculate("1", "2"), "5");
    EXPECT_EQ(Calculate("2", "2"), "0");
    // The root of 2 to 15 significant digits is 1.41421356237310; the final zero is dropped.
    EXPECT_EQ(Calculate("1", "3"), "1.4142135623731");
    EXPECT_TRUE(seam().errors.empty());
}

TEST_P(Calculators, GiveTheVelocityDifferenceInTheVelocitiesView) {
    // Switches the table to the velocities, so the same two rows now give 2 instead of 5.
    dialog().DaonsTableDblClick();
    EXPECT_EQ(Calculate("1", "2"), "2");
}

TEST_P(Calculators, ReadTheTableNotTheModel) {
    // The model changes under the table; the calculators see what it shows.
    PosX[2] = 6;
    PosY[2] = 8;
    EXPECT_EQ(Calculate("1", "2"), "5");
    // Only the refill brings the new coordinates into the cells: 6 and 8 give the root of 36 + 64,
    // which is 10.
    dialog().FillEditorTable();
    EXPECT_EQ(Calculate("1", "2"), "10");
}

struct FailureCase {
    const char* first;
    const char* second;
    const char* error;
};

TEST_P(Calculators, ReportTheFirstBadConversionAndKeepTheResult) {
    // Row 0 is the heading, whose first coordinate cell reads 'X'. Row 4 is no gravon and row 61
    // lies past the last row, 60, so both give an empty text. The last two cases fail earlier,
    // when the row number itself is converted.
    const FailureCase cases[] = {
        {"0", "0", "'X' is not a valid floating point value."},
        {"1", "4", "'' is not a valid floating point value."},
        {"1", "61", "'' is not a valid floating point value."},
        {"-1", "2", "List index out of bounds (-1)."},
        {"1", "x", "'x' is not a valid integer value."},
        {"", "1", "'' is not a valid integer value."},
    };
    // Leaves a 5 in the result box, so that each failing case can show that it stays.
    Calculate("1", "2");
    for (const FailureCase& c : cases) {
        seam().errors.clear();
        EXPECT_EQ(Calculate(c.first, c.second), "5") << c.first << " " << c.second;
        ASSERT_EQ(seam().errors.size(), 1u);
        EXPECT_EQ(seam().errors[0], c.error);
    }
}

TEST_P(Calculators, ResetOnlyTheirOwnBoxes) {
    const std::array<CalculatorBoxes, 4> all = BoxesOf(dialog());
    // All four calculators get a result first, so a reset that reached a neighbour would show.
    for (const CalculatorBoxes& other : all) {
        other.first->setText("1");
        other.second->setText("2");
        other.calculate->click();
    }
    boxes().reset->click();
    for (int k = 0; k < 4; ++k) {
        const bool reset = k == GetParam();
        EXPECT_EQ(all[k].first->text(), reset ? "0" : "1") << k;
        EXPECT_EQ(all[k].second->text(), reset ? "0" : "2") << k;
        EXPECT_EQ(all[k].result->text(), reset ? "0" : "5") << k;
    }
}

INSTANTIATE_TEST_SUITE_P(EachOfTheFour, Calculators, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Calculator" + std::to_string(info.param + 1);
                         });

using CalculatorLayout = EditorFixture;

TEST_F(CalculatorLayout, StandBelowTheTableInTwoColumns) {
    const std::array<CalculatorBoxes, 4> all = BoxesOf(dialog());
    const QRect table = dialog().DaonsTable->geometry();
    for (const CalculatorBoxes& c : all) {
        // The casts give the list one element type; line edits and push buttons together would not
        // deduce one.
        for (QWidget* w : {static_cast<QWidget*>(c.first), static_cast<QWidget*>(c.second),
                           static_cast<QWidget*>(c.result), static_cast<QWidget*>(c.calculate),
                           static_cast<QWidget*>(c.reset)}) {
            EXPECT_GE(w->geometry().top(), table.bottom());
            EXPECT_GE(w->geometry().left(), table.left());
            EXPECT_LE(w->geometry().right(), dialog().width());
            EXPECT_FALSE(w->geometry().intersects(dialog().EditFileName->geometry()));
        }
        // The three boxes in one row, the buttons under them.
        EXPECT_EQ(c.first->y(), c.second->y());
        EXPECT_EQ(c.first->y(), c.result->y());
        EXPECT_LT(c.first->x(), c.second->x());
        EXPECT_LT(c.second->x(), c.result->x());
        EXPECT_GT(c.calculate->y(), c.first->geometry().bottom());
        EXPECT_EQ(c.calculate->y(), c.reset->y());
    }
    // Calculators 1 and 2 share the left column and 3 and 4 the right one, which starts beyond the
    // result box of the first.
    EXPECT_EQ(all[0].first->x(), all[1].first->x());
    EXPECT_LT(all[0].first->y(), all[1].first->y());
    EXPECT_EQ(all[2].first->x(), all[3].first->x());
    EXPECT_LT(all[2].first->y(), all[3].first->y());
    EXPECT_GT(all[2].first->x(), all[0].result->geometry().right());
    EXPECT_EQ(dialog().SerialNumberHeading->text(),
              "S e r i a l   n u m b e r   o f   g r a v o n s  ");
}

TEST_F(CalculatorLayout, TitleEachCalculatorAndNameItsResult) {
    QStringList captions;
    for (const QLabel* label : dialog().findChildren<QLabel*>())
        captions << label->text();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(captions.contains(QStringLiteral("Calculation of distance %1").arg(n))) << n;
        EXPECT_TRUE(captions.contains(QStringLiteral("Result %1").arg(n))) << n;
    }
}

}  // namespace
}  // namespace quendrel::testing
