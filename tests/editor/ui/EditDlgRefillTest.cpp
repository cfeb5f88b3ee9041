// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor shows: the fields filled from the model when it opens and
// never by an expose, the current point, the table's views and headings, and the key
// filter of its numeric fields.

#include <ostream>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QHeaderView>
#include <QLabel>

#include "editor/ui/EditorFixture.h"
#include "model/NumberText.h"

namespace quendrel::testing {
namespace {

// Checks when the editor takes its contents from the model. Showing the dialog fills the fields
// and the table, choosing another row loads that point, and a double click swaps the table between
// coordinates and velocities, whereas exposes and repaints must leave typed text alone. To prove
// the latter, ProcessFor keeps the event loop running for a while, so that pending paints are
// carried out before the texts are compared. EditorRefill puts known values into the model's
// globals before the dialog is shown; the key filter's tests need no such values and use the plain
// fixture.
void ProcessFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class EditorRefill : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        FileName = "/models/ring.var";
        TimeStep = 0.01L;
        A1 = 1;
        B1 = 2.718L;
        A2 = -3;
        B2 = 4;
        C2 = 5;
        D2 = 6;
        A3 = 1;
        B3 = 0.3L;
        C3 = 0.671L;
        D3 = 1.2L;
        PutPoint(1, 0.5L, -1, 2, 0.25L, 7, -8);
        // Six different values, so a field filled from the wrong array shows. Point 9 below has
        // values but no flag, which blanks its row in the table though not its fields.
        PutPoint(2, 3, 4, 0);
        PutPoint(9, 9.5L, 0, 0, 1, 1, 1, false);
    }

    // The window system asks for the dialog to be drawn again, as after
    // another window covered it.
    void Expose() {
        // A widget has a window handle only once its native window exists, so the dialog must have
        // been shown before.
        QWindow* window = dialog().windowHandle();
        QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
        // Delivered at once, but painting it causes may still be queued; the caller runs the event
        // loop afterwards.
        QApplication::sendEvent(window, &expose);
    }
};

TEST_F(EditorRefill, ShowingFillsEveryFieldAndTheTableFromTheModel) {
    ShowDialog();
    const TEditDlg& d = dialog();
    EXPECT_EQ(d.EditFileName->text(), "/models/ring.var");
    EXPECT_EQ(d.NumberOfTaon->text(), "1");
    EXPECT_EQ(d.EditX->text(), "0.5");
    EXPECT_EQ(d.EditY->text(), "-1");
    EXPECT_EQ(d.EditZ->text(), "2");
    EXPECT_EQ(d.EditV->text(), "0.25") << "EditV holds u(x)";
    EXPECT_EQ(d.EditU->text(), "7");
    EXPECT_EQ(d.EditW->text(), "-8");
    EXPECT_TRUE(d.DaoTrue->isChecked());
    EXPECT_EQ(d.EditDT->text(), "0.01");
    // Follows the take-over order without dt, and the expected texts below use the same order.
    const QLineEdit* parameters[] = {d.EditA1, d.EditB1, d.EditA2, d.EditB2, d.EditC2,
                                     d.EditD2, d.EditA3, d.EditB3, d.EditC3, d.EditD3};
    const char* texts[] = {"1", "2.718", "-3", "4", "5", "6", "1", "0.3", "0.671", "1.2"};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(parameters[k]->text(), texts[k]) << k;
    // Cell takes the column first and then the row, with the heading as row 0; point 2 lies at 3,
    // 4, 0.
    EXPECT_EQ(Cell(1, 2), "3");
    EXPECT_EQ(Cell(2, 2), "4");
    // The number column is filled for points without a gravon as well.
    EXPECT_EQ(Cell(0, 60), "60");
    EXPECT_EQ(Cell(1, 9), "") << "no gravon";
}

// A dialog that covered the editor (the save dialog, an error box) exposes it
// when it closes; typed text not yet stored must survive that.
TEST_F(EditorRefill, AnExposeKeepsTextNotYetStored) {
    ShowDialog();
    dialog().EditX->setText("12");
    dialog().EditD3->setText("1.25");
    // Changed behind the open dialog: a refill would show 0.02, so the 0.01 expected below proves
    // that none took place.
    TimeStep = 0.02L;
    Expose();
    ProcessFor(50);
    EXPECT_EQ(dialog().EditX->text(), "12");
    EXPECT_EQ(dialog().EditD3->text(), "1.25");
    EXPECT_EQ(dialog().EditDT->text(), "0.01");
}

// The fields repaint themselves on every keystroke; those paints must not
// refill the dialog, or no character could ever be typed.
TEST_F(EditorRefill, ItsOwnRepaintsKeepTypedText) {
    ShowDialog();
    dialog().EditX->end(false);  // filled fields show the start of their text
    // With the cursor at the end the 7 follows the 0.5 already there, which gives 0.57.
    Type(dialog().EditX, Qt::Key_7, "7");
    dialog().update();
    dialog().EditX->update();
    ProcessFor(200);
    EXPECT_EQ(dialog().EditX->text(), "0.57");
}

TEST_F(EditorRefill, ReopeningShowsTheLastPointAndView) {
    ShowDialog();
    // The widget's own rows start at 0 below the heading, so its row 1 is point 2.
    dialog().DaonsTable->setCurrentCell(1, 2);
    dialog().DaonsTableDblClick();
    dialog().hide();
    // Changed while the dialog is hidden, so 33 can only come from the filling on reopening.
    PosX[2] = 33;
    ShowDialog();
    EXPECT_EQ(dialog().NumberOfTaon->text(), "2");
    EXPECT_EQ(dialog().EditX->text(), "33");
    EXPECT_EQ(Cell(0, 0), "Velo");
}

TEST_F(EditorRefill, MovingTheCurrentCellShowsThatPoint) {
    ShowDialog();
    dialog().DaonsTable->setCurrentCell(8, 1);  // row 9
    EXPECT_EQ(dialog().NumberOfTaon->text(), "9");
    EXPECT_EQ(dialog().EditX->text(), "9.5");
    EXPECT_FALSE(dialog().DaoTrue->isChecked());

    // Text not stored with Submit is dropped as soon as another point becomes current; point 8 was
    // never set and shows 0.
    dialog().EditX->setText("typed");
    PressKey(dialog().DaonsTable, Qt::Key_Up);  // row 8
    EXPECT_EQ(dialog().NumberOfTaon->text(), "8");
    EXPECT_EQ(dialog().EditX->text(), "0");
}

TEST_F(EditorRefill, AClickOnARowShowsThatPoint) {
    ShowDialog();
    QTableWidget& table = *dialog().DaonsTable;
    // The rectangle is in coordinates of the viewport, which is why the mouse events go there and
    // not to the table.
    const QRect cell = table.visualRect(table.model()->index(1, 2));
    PressMouse(table.viewport(), Qt::LeftButton, cell.center());
    ReleaseMouse(table.viewport(), Qt::LeftButton, cell.center());
    EXPECT_EQ(dialog().NumberOfTaon->text(), "2");
    EXPECT_EQ(dialog().EditY->text(), "4");
}

struct HeadingCase {
    const char* name;
    bool taoscope;
    bool velocities;
    const char* texts[4];
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorHeadings : public EditorRefill, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(EditorHeadings, NameTheScopeOrTheView) {
    // Set before the dialog is shown, because the headings are written when the table is filled.
    controls::Taoscope = GetParam().taoscope;
    ShowDialog();
    if (GetParam().velocities) {
        DoubleClick(dialog().DaonsTable->viewport(), {5, 5});
    }
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(Cell(column, 0), GetParam().texts[column]) << column;
    }
    EXPECT_EQ(Cell(1, 1), GetParam().velocities ? "0.25" : "0.5");
}

// The velocity view replaces the scope's name by "Velo", so the third case would not show which
// scope is set.
INSTANTIATE_TEST_SUITE_P(
    Views, EditorHeadings,
    ::testing::Values(HeadingCase{"Taoscope", true, false, {"Taons", "X", "Y", "Z"}},
                      HeadingCase{"Gravoscope", false, false, {"Gravons", "X", "Y", "Z"}},
                      HeadingCase{"Velocities", false, true, {"Velo", "u(x)", "u(y)", "u(z)"}}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

TEST_F(EditorRefill, ASecondDoubleClickGoesBackToTheCoordinates) {
    ShowDialog();
    EXPECT_FALSE(dialog().EditorListVelocities);
    DoubleClick(dialog().DaonsTable->viewport(), {5, 5});
    EXPECT_TRUE(dialog().EditorListVelocities);
    // The heading row is a widget with a viewport of its own, so a double click there has to
    // switch the view as well.
    DoubleClick(dialog().DaonsTable->horizontalHeader()->viewport(), {5, 5});
    EXPECT_FALSE(dialog().EditorListVelocities);
    EXPECT_EQ(Cell(1, 0), "X");
}

// --- Key filter -------------------------------------------------------------------

struct FieldCase {
    const char* name;
    QLineEdit* (*field)(TEditDlg&);
    bool filtered;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

// Turns a member into a case; its name also becomes the name of the test.
#define QUENDREL_FIELD(member, filtered)                         \
    FieldCase {                                                  \
#member, [](TEditDlg & d) { return d.member; }, filtered \
    }

class EditorKeyFilter : public EditorFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(EditorKeyFilter, SwallowsWhatNoNumberHoldsOnlyInTheFilteredFields) {
    QLineEdit* field = GetParam().field(dialog());
    field->clear();
    Type(field, Qt::Key_1, "1");
    Type(field, Qt::Key_X, "x");
    Type(field, Qt::Key_E, "e");
    Type(field, Qt::Key_Comma, ",");
    Type(field, Qt::Key_Plus, "+");
    Type(field, Qt::Key_Minus, "-");
    Type(field, Qt::Key_Period, ".");
    Type(field, Qt::Key_Backspace, "\b");
    Type(field, Qt::Key_2, "2");
    // The filter drops the x and the comma but lets e, plus and minus through. The period is typed
    // and removed again by the backspace, which shows that both pass; the 2 comes last.
    EXPECT_EQ(field->text(), GetParam().filtered ? "1e+-2" : "1xe,+-2");
}

// Filtered are the six fields of a point, the time step, A1 and B1. The other fields listed accept
// any character, so a bad text there is noticed only when it is converted.
INSTANTIATE_TEST_SUITE_P(
    Fields, EditorKeyFilter,
    ::testing::Values(QUENDREL_FIELD(EditX, true), QUENDREL_FIELD(EditY, true),
                      QUENDREL_FIELD(EditZ, true), QUENDREL_FIELD(EditV, true),
                      QUENDREL_FIELD(EditU, true), QUENDREL_FIELD(EditW, true),
                      QUENDREL_FIELD(EditDT, true), QUENDREL_FIELD(EditA1, true),
                      QUENDREL_FIELD(EditB1, true), QUENDREL_FIELD(EditA2, false),
                      QUENDREL_FIELD(EditD2, false), QUENDREL_FIELD(EditA3, false),
                      QUENDREL_FIELD(EditB3, false), QUENDREL_FIELD(EditC3, false),
                      QUENDREL_FIELD(EditD3, false), QUENDREL_FIELD(Edit4, false),
                      QUENDREL_FIELD(EditCal1Part1, false), QUENDREL_FIELD(EditResult4, false)),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

#undef QUENDREL_FIELD

}  // namespace
}  // namespace quendrel::testing
