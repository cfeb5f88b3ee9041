// SPDX-License-Identifier: GPL-3.0-or-later
// The resize rule: the picture's centre and the widths of the bottom-left
// controls from the left edge of the right-hand panel.

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "support/ui/MainWindowFixture.h"
#include "view/Projection.h"

namespace quendrel::testing {
namespace {

using ViewResizeTest = MainWindowFixture;

// The design client width: 703 outer pixels less a frame of 4 on each side.
constexpr int kDesignClientWidth = 695;

TEST_F(ViewResizeTest, DesignSizeGivesColumnsOf64) {
    TMainForm& form = OpenWindowWithTestModel();
    form.resize(kDesignClientWidth, 400);
    QCoreApplication::processEvents();
    // The widths below follow from this edge: 424 less 2 for FName and Comment, less 5 for
    // PageControl and less 7 for DaonsTable.
    ASSERT_EQ(form.Panel1->x(), 424);

    EXPECT_EQ(form.FName->width(), 422);
    EXPECT_EQ(form.Comment->height(), form.PageControl->height() - 29);
    EXPECT_EQ(form.Comment->width(), 422);
    EXPECT_EQ(form.PageControl->width(), 419);
    EXPECT_EQ(form.DaonsTable->width(), 417);
    const QHeaderView& columns = *form.DaonsTable->horizontalHeader();
    EXPECT_EQ(columns.defaultSectionSize(), 64);
    // A section can hold a width of its own, so the default size alone does not prove the columns.
    for (int column = 0; column < form.DaonsTable->columnCount(); ++column)
        EXPECT_EQ(columns.sectionSize(column), 64) << "column " << column;
}

TEST_F(ViewResizeTest, CentreFollowsTheWindow) {
    TMainForm& form = OpenWindowWithTestModel();
    form.resize(600, 500);
    QCoreApplication::processEvents();
    // Dividing by 2.0L keeps the half that integer division would drop, and a half goes to the
    // even neighbour: a width of 703 gives 351.5 and so 352.
    EXPECT_EQ(CenterX, RoundHalfEven(form.OuterWidth() / 2.0L));
    EXPECT_EQ(CenterY, RoundHalfEven(form.PanTop() / 2.0L));
}

TEST_F(ViewResizeTest, NarrowWindowEndsWidthsAtZero) {
    TMainForm& form = OpenWindowWithTestModel();
    form.resize(120, 300);
    QCoreApplication::processEvents();
    // With the panel's edge left of zero, subtracting the margins gives negative widths, and these
    // must end as 0.
    ASSERT_LT(form.Panel1->x(), 0);
    EXPECT_EQ(form.FName->width(), 0);
    EXPECT_EQ(form.Comment->width(), 0);
    EXPECT_EQ(form.PageControl->width(), 0);
    EXPECT_EQ(form.DaonsTable->width(), 0);
    EXPECT_TRUE(seam().errors.empty());

    // Growing again restores the table and its columns, so the pass through zero leaves nothing
    // stuck.
    form.resize(kDesignClientWidth, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.DaonsTable->width(), 417);
    EXPECT_EQ(form.DaonsTable->horizontalHeader()->sectionSize(1), 64);
}

}  // namespace
}  // namespace quendrel::testing
