// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's window: caption, size, components at their places, the table's
// shape and which button answers Enter and Escape.

#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "editor/ui/EditorFixture.h"

namespace quendrel::testing {
namespace {

using EditorLayout = EditorFixture;

// Pins down the look of the editor's window and its answer to Enter and Escape. Many checks read
// properties of the dialog before it is shown; those about visibility, keys or the place on the
// screen show it first. The rectangles of the components form a list of cases, each holding a
// function that fetches its widget, since the list is built before a test has a dialog. The
// table's checks count the heading as row 0, so grid row n is the widget's own row n - 1.
TEST_F(EditorLayout, IsAFixedDialogWithItsCaption) {
    EXPECT_EQ(dialog().windowTitle(), " Editing of gravon's values");
    EXPECT_EQ(dialog().size(), QSize(763, 449));
    // Equal limits keep the user from resizing the window.
    EXPECT_EQ(dialog().minimumSize(), dialog().maximumSize());
}

// The frame is known from the first showing on, so the second one is exact.
TEST_F(EditorLayout, OpensInTheMiddleOfTheScreen) {
    ShowDialog();
    dialog().hide();
    // Away from the middle, so the second showing has to centre the window itself.
    dialog().move(0, 0);
    ShowDialog();
    const QRect screen = dialog().screen()->geometry();
    const QRect outer = dialog().frameGeometry();
    // Compares the gap on the left with the gap on the right. An odd remainder cannot be halved: a
    // frame 763 wide on a screen 1024 wide leaves 261 pixels, split into 130 and 131, hence the
    // tolerance of 1.
    EXPECT_LE(std::abs((outer.left() - screen.left()) - (screen.right() - outer.right())), 1);
    EXPECT_LE(std::abs((outer.top() - screen.top()) - (screen.bottom() - outer.bottom())), 1);
}

// The widget is fetched through a function from the dialog of the running test; a stored widget
// pointer would have nothing to point to when the cases are made.
struct PlaceCase {
    const char* name;
    QWidget* (*widget)(TEditDlg&);
    QRect place;
};

// GoogleTest finds this by the argument's namespace and prints the name in its messages instead of
// the raw bytes of the case.
void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

// The member's name serves twice, as the text that names the test and as the access in the lambda,
// so the two cannot drift apart.
#define QUENDREL_PLACE(member, left, top, width, height)                                         \
    PlaceCase {                                                                                  \
#member, [](TEditDlg & d) -> QWidget* { return d.member; },                              \
                                                                 QRect(left, top, width, height) \
    }

class EditorPlaces : public EditorFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(EditorPlaces, StandsAtItsPlace) {
    EXPECT_EQ(GetParam().widget(dialog())->geometry(), GetParam().place);
}

// Image1 starts 8 pixels left of the window's edge. DaonsTable ends exactly at the right edge: 430
// + 333 = 763, the width of the dialog.
INSTANTIATE_TEST_SUITE_P(
    Components, EditorPlaces,
    ::testing::Values(
        QUENDREL_PLACE(Image1, -8, 8, 217, 385), QUENDREL_PLACE(EditDT, 264, 0, 65, 21),
        QUENDREL_PLACE(EditA3, 280, 72, 65, 21), QUENDREL_PLACE(EditB3, 360, 72, 65, 21),
        QUENDREL_PLACE(EditC3, 280, 96, 65, 21), QUENDREL_PLACE(EditD3, 360, 96, 65, 21),
        QUENDREL_PLACE(Edit4, 264, 24, 161, 21), QUENDREL_PLACE(Edit5, 264, 48, 161, 21),
        QUENDREL_PLACE(EditX, 280, 136, 137, 21), QUENDREL_PLACE(EditY, 280, 160, 137, 21),
        QUENDREL_PLACE(EditZ, 280, 184, 137, 21), QUENDREL_PLACE(EditV, 280, 224, 137, 21),
        QUENDREL_PLACE(EditU, 280, 248, 137, 21), QUENDREL_PLACE(EditW, 280, 272, 137, 21),
        QUENDREL_PLACE(DaoTrue, 248, 304, 169, 17), QUENDREL_PLACE(Submit, 248, 331, 81, 25),
        QUENDREL_PLACE(Saveas, 336, 331, 83, 25), QUENDREL_PLACE(OKBtn, 247, 362, 82, 26),
        QUENDREL_PLACE(CancelBtn, 336, 362, 82, 26), QUENDREL_PLACE(EditFileName, 8, 419, 593, 24),
        QUENDREL_PLACE(DaonsTable, 430, 2, 333, 235)),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

#undef QUENDREL_PLACE

TEST_F(EditorLayout, NamesItsControls) {
    EXPECT_EQ(dialog().Label12->text(), "Gravon ");
    EXPECT_EQ(dialog().NumberOfTaon->text(), "1");
    EXPECT_TRUE(dialog().NumberOfTaon->font().bold());
    EXPECT_EQ(dialog().DaoTrue->text(), "There is Gravon ");
    // The ampersand is not displayed; it makes Y the button's shortcut letter.
    EXPECT_EQ(dialog().Submit->text(), "&Yes");
    EXPECT_FALSE(dialog().Submit->icon().isNull()) << "the button carries a glyph";
    EXPECT_EQ(dialog().Saveas->text(), "Save As");
    EXPECT_EQ(dialog().OKBtn->text(), "OK");
    EXPECT_EQ(dialog().CancelBtn->text(), "Cancel");
    EXPECT_TRUE(dialog().EditFileName->font().bold());
    EXPECT_EQ(dialog().EditFileName->palette().color(QPalette::Text), QColor(Qt::blue));
    // Its own ground under its own text, whatever the desktop's palette.
    EXPECT_EQ(dialog().EditFileName->palette().color(QPalette::Base), QColor(255, 255, 255));
    for (QLineEdit* shell : {dialog().EditA3, dialog().EditB3, dialog().EditC3, dialog().EditD3}) {
        EXPECT_EQ(shell->palette().color(QPalette::Base), QColor(0, 255, 255));
        EXPECT_EQ(shell->palette().color(QPalette::Text), QColor(0, 0, 0));
    }
}

TEST_F(EditorLayout, KeepsTheFirstSixParametersInHiddenFields) {
    // In a dialog not yet shown no child is visible, so without this the checks for hidden fields
    // would pass for any field.
    ShowDialog();
    for (QLineEdit* hidden : {dialog().EditA1, dialog().EditB1, dialog().EditA2, dialog().EditB2,
                              dialog().EditC2, dialog().EditD2}) {
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible());
    }
    EXPECT_TRUE(dialog().Edit4->isVisible());
    EXPECT_TRUE(dialog().Edit4->text().isEmpty());
    EXPECT_TRUE(dialog().Edit5->text().isEmpty());
}

TEST_F(EditorLayout, HasAReadOnlyTableOfFourColumnsAndSixtyOneRows) {
    const QTableWidget& table = *dialog().DaonsTable;
    EXPECT_EQ(table.columnCount(), 4);
    // One heading row and 60 points.
    EXPECT_EQ(GridRowCount(table), 61);
    // Four columns of 77 take 308 of the table's 333 pixels and leave 25 for the scroll bar and
    // the frame.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(table.columnWidth(column), 77);
    EXPECT_EQ(table.rowHeight(0), 18);
    EXPECT_EQ(table.rowHeight(59), 18);
    EXPECT_EQ(table.horizontalHeader()->height(), 18);
    EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    // 61 rows of 18 pixels need 1098, far more than the table's height of 235, so the rows must be
    // scrollable.
    EXPECT_NE(table.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(table.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(EditorLayout, EnterStoresThePointAndOkIsNoDefault) {
    EXPECT_TRUE(dialog().Submit->isDefault());
    EXPECT_FALSE(dialog().OKBtn->isDefault());

    ShowDialog();
    dialog().EditX->setText("2.5");
    // Return in a field presses the dialog's default button, here Submit, which stores the current
    // point; that is point 1 after the first opening.
    PressKey(dialog().EditX, Qt::Key_Return);
    EXPECT_EQ(PosX[1], 2.5L);
    EXPECT_TRUE(dialog().isVisible()) << "Enter does not close the editor";
    EXPECT_TRUE(seam().fileDialogAnswers.empty());
}

TEST_F(EditorLayout, EscapeClosesWithCancel) {
    const int result = RunEditor([](TEditDlg& editor) { PressKey(editor.EditX, Qt::Key_Escape); });
    EXPECT_EQ(result, QDialog::Rejected);
}

// The illustration holds the curves of both scopes: blue for Gravoscope,
// red for Taoscope (they part only inside r = 0.2).
TEST_F(EditorLayout, ShowsTheCurvesOfBothScopes) {
    const QImage image = dialog().Image1->pixmap().toImage();
    // Stops here on a wrong size, as the counts below mean something only for the full picture.
    ASSERT_EQ(image.size(), QSize(217, 385));
    int bluish = 0;
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 80)
                ++bluish;
            if (c.red() > 180 && c.blue() < 100 && c.green() < 100)
                ++reddish;
        }
    }
    // Lower limits only: each curve must be present, while its exact pixels stay open.
    EXPECT_GT(bluish, 200);
    EXPECT_GT(reddish, 100);
}

}  // namespace
}  // namespace quendrel::testing
