// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's components at their places, with their captions and
// start states, and the menu with its shortcuts.

#include <map>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "dynamics/ui/RunFaces.h"
#include "model/Global.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/MenuText.h"
#include "support/ui/WindowInput.h"
#include "widgets/CircleShape.h"
#include "widgets/GridCells.h"
#include "widgets/PictureView.h"

// Qt's own entry for a key press that may be a shortcut, as its test library
// uses it: the shortcut map sees the key before any widget does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* receiver, ulong timestamp, int key,
                                               Qt::KeyboardModifiers modifiers,
                                               const QString& text = QString(),
                                               bool autorepeat = false, ushort count = 1);

namespace quendrel::testing {
namespace {

// Builds a real main window for each test and reads it back through Qt: geometry, captions,
// colours, start states, menu entries and shortcuts. The fixture starts the window in SetUp, so a
// test body finds form() already built. Three suites run from tables, each made of a case struct,
// a parameterized fixture and a list of values; the other tests act on the window directly with
// resizes, key events and triggered actions. The window writes into engine globals such as the
// controls flags and the view shifts, so several tests check a widget and its global together.
class Layout : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Start();
    }
};

// One row of the geometry table. The rows are built before a window exists, so a row holds a
// function that fetches the widget from the form rather than the widget itself. Returning QWidget*
// lets tables, edits, buttons and shapes share one list.
struct PlaceCase {
    const char* name;
    QWidget* (*widget)(TMainForm&);
    QRect place;
};

// Layout already derives from the googletest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class PlacesAtCreation : public Layout, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacesAtCreation, ComponentSitsAtItsPlace) {
    // geometry() is measured in the parent's coordinates, so the table mixes several origins:
    // DaonsTable at x = -1 lies one pixel left of its tab page's edge, not of the window's. Moving
    // a widget to another parent changes what its numbers mean.
    EXPECT_EQ(GetParam().widget(form())->geometry(), GetParam().place);
}

// Turns the member's name into the test name as well, so name and widget cannot drift apart. The
// lambda captures nothing, which is what lets it convert to the plain function pointer in
// PlaceCase.
#define QUENDREL_PLACE(member, l, t, w, h)                                             \
    PlaceCase {                                                                        \
#member, [](TMainForm & f) -> QWidget* { return f.member; }, QRect(l, t, w, h) \
    }

// The numbers are pixels as left, top, width, height. The small buttons stand on a grid with a
// step of 24: DaoPhi, DaoStop and DaoPhi1 start at 12, 36 and 60 and are 23 wide, which leaves one
// pixel between them. Gravoscope ends at 136 + 129 = 265, five pixels before Taoscope at 270.
INSTANTIATE_TEST_SUITE_P(
    Components, PlacesAtCreation,
    ::testing::Values(
        QUENDREL_PLACE(PageControl, 2, 8, 420, 161), QUENDREL_PLACE(DaonsTable, -1, 0, 410, 123),
        QUENDREL_PLACE(Comment, 0, 0, 417, 123), QUENDREL_PLACE(FName, 0, 169, 425, 21),
        QUENDREL_PLACE(Gravoscope, 136, 8, 129, 17), QUENDREL_PLACE(Taoscope, 270, 8, 100, 17),
        QUENDREL_PLACE(EditDT, 24, 24, 105, 22), QUENDREL_PLACE(EditA3, 160, 24, 49, 22),
        QUENDREL_PLACE(EditB3, 224, 24, 49, 22), QUENDREL_PLACE(EditC3, 160, 48, 49, 22),
        QUENDREL_PLACE(EditD3, 224, 48, 49, 22), QUENDREL_PLACE(TrackBar, 152, 80, 121, 33),
        QUENDREL_PLACE(DaoBack, -4, 115, 37, 22), QUENDREL_PLACE(DaoTeta, 36, 115, 23, 22),
        QUENDREL_PLACE(DaoPsi, 60, 115, 23, 22), QUENDREL_PLACE(DaoPhi, 12, 139, 23, 22),
        QUENDREL_PLACE(DaoStop, 36, 139, 23, 22), QUENDREL_PLACE(DaoPhi1, 60, 139, 23, 22),
        QUENDREL_PLACE(DaoForvard, -4, 163, 37, 22), QUENDREL_PLACE(DaoTeta1, 36, 163, 23, 22),
        QUENDREL_PLACE(DaoPsi1, 60, 163, 23, 22), QUENDREL_PLACE(Null00, 204, 118, 66, 24),
        QUENDREL_PLACE(ShapeRed, 176, 118, 20, 20), QUENDREL_PLACE(ShapeLime, 176, 142, 20, 20)),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

#undef QUENDREL_PLACE

TEST_F(Layout, PanFillsTheBottomAndPanel1ItsRightEnd) {
    // Heights are worked out from the central widget, because the menu bar takes a share of the
    // 431 pixels that depends on style and font.
    const QSize client = form().centralWidget()->size();
    EXPECT_EQ(form().frameGeometry().size(), QSize(703, 431));
    EXPECT_EQ(form().Pan->geometry(), QRect(0, client.height() - 192, 703, 192));
    EXPECT_EQ(form().Panel1->parentWidget(), form().Pan);
    // Panel1 is aligned to the right inside a one pixel border: x = 703 - 1 - 270 = 432, and its
    // height is 192 less a pixel above and below, 190. Picture takes what is left above Pan, so
    // both meet at PanTop().
    EXPECT_EQ(form().Panel1->geometry(), QRect(703 - 1 - 270, 1, 270, 190));
    EXPECT_EQ(form().Picture->geometry(), QRect(0, 0, 703, form().PanTop()));
    EXPECT_EQ(form().PanTop(), form().Pan->y());
}

TEST_F(Layout, PanelsFollowTheWindowSize) {
    form().resize(900, 600);
    // The window is not shown here, and Qt puts off layout work and resize events for hidden
    // widgets. The layout is therefore activated by hand first, so that the central widget has its
    // new size when the resize event sent next reaches the form.
    form().layout()->activate();
    QResizeEvent resized(QSize(900, 600), QSize(703, 431));
    QCoreApplication::sendEvent(&form(), &resized);
    const QSize client = form().centralWidget()->size();
    EXPECT_EQ(form().Pan->geometry(), QRect(0, client.height() - 192, 900, 192));
    // Panel1 keeps its width and its distance to the right edge, so it moves to 900 - 271 = 629,
    // while Pan keeps its height of 192 and only grows wider.
    EXPECT_EQ(form().Panel1->x(), 900 - 1 - 270);
    EXPECT_EQ(form().Picture->size(), QSize(900, client.height() - 192));
}

TEST_F(Layout, ScopeButtonsLieOverThePageControlSideBySide) {
    // Qt keeps siblings in stacking order in the parent's child list, the later ones on top.
    // PageControl covers x from 2 to 421 and y from 8 to 168, which includes both scope buttons,
    // so they can be seen only if they come after it. A button that had left Pan would get index
    // -1 and fail as well.
    const QObjectList& children = form().Pan->children();
    const auto order = [&](QObject* child) { return children.indexOf(child); };
    EXPECT_GT(order(form().Taoscope), order(form().PageControl));
    EXPECT_GT(order(form().Gravoscope), order(form().PageControl));
    EXPECT_FALSE(form().Gravoscope->geometry().intersects(form().Taoscope->geometry()));
    EXPECT_TRUE(form().Gravoscope->isChecked());
    EXPECT_FALSE(form().Taoscope->isChecked());
    EXPECT_EQ(form().Gravoscope->text(), "Gravoscope");
    EXPECT_EQ(form().Taoscope->text(), "Taoscope");
}

// Choosing Taoscope with the arrow keys leaves a ticked button in sight, with
// its whole caption.
TEST_F(Layout, TaoscopeChosenWithTheArrowKeysIsSeenTicked) {
    form().show();
    form().activateWindow();
    // Activation and focus arrive from the window system some time after the call, so both are
    // waited for. A widget reports hasFocus() only in the active window, which is why activation
    // comes first.
    ASSERT_TRUE(WaitUntil([this] { return form().isActiveWindow(); }));
    form().Gravoscope->setFocus();
    ASSERT_TRUE(WaitUntil([this] { return form().Gravoscope->hasFocus(); }));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // The key goes straight to the focused button, where Qt's own arrow handling moves on to the
    // next button of the exclusive group and checks it. That path sends no mouse click, and
    // controls::Taoscope must follow all the same.
    QCoreApplication::sendEvent(form().Gravoscope, &right);
    ASSERT_TRUE(form().Taoscope->isChecked());
    EXPECT_TRUE(controls::Taoscope);

    QRadioButton& taoscope = *form().Taoscope;
    EXPECT_EQ(taoscope.visibleRegion(), QRegion(taoscope.rect())) << "nothing covers Taoscope";
    EXPECT_LE(taoscope.sizeHint().width(), taoscope.width()) << "the whole caption shows";
    // Two pictures of the same button are compared, ticked and then unticked. Checking Gravoscope
    // clears Taoscope because the two exclude each other; if the indicator lay outside the
    // button's area, both pictures would be equal.
    const QImage ticked = taoscope.grab().toImage();
    form().Gravoscope->setChecked(true);
    EXPECT_NE(taoscope.grab().toImage(), ticked) << "the tick shows";
}

TEST_F(Layout, WindowFontIsTimesNewRomanBold13Pixels) {
    // family() returns the family that was asked for, not the one the system found, so this holds
    // on machines without the font. pixelSize() would be -1 for a font set in points; the layout's
    // pixel numbers need a font that does not grow with the screen's resolution.
    EXPECT_EQ(form().font().family(), "Times New Roman");
    EXPECT_EQ(form().font().pixelSize(), 13);
    EXPECT_TRUE(form().font().bold());
    EXPECT_EQ(form().windowTitle(), "Quendrel");
}

TEST_F(Layout, PagesListingActiveAndCommentary) {
    // The count is asserted because the lines below index pages 0 and 1. The page objects are
    // compared as well as the tab texts, so swapped pages under the right captions are noticed.
    ASSERT_EQ(form().PageControl->count(), 2);
    EXPECT_EQ(form().PageControl->tabText(0), "Listing");
    EXPECT_EQ(form().PageControl->tabText(1), "Commentary");
    EXPECT_EQ(form().PageControl->widget(0), form().TabSheet1);
    EXPECT_EQ(form().PageControl->widget(1), form().TabSheet2);
    EXPECT_EQ(form().PageControl->currentWidget(), form().TabSheet1);
    EXPECT_EQ(form().DaonsTable->parentWidget(), form().TabSheet1);
    EXPECT_EQ(form().Comment->parentWidget(), form().TabSheet2);
}

TEST_F(Layout, ListingIsAReadOnlyGridOfFourColumnsAndSixtyOneRows) {
    QTableWidget& grid = *form().DaonsTable;
    EXPECT_EQ(grid.columnCount(), 4);
    // The grid helpers count the heading as row 0 and run one ahead of the table widget's own
    // rows: SetCell(grid, 1, 1) in the next test lands at model index (0, 1). The 61 rows are thus
    // the heading and rows 1 to 60.
    EXPECT_EQ(GridRowCount(grid), 61);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(grid.columnWidth(column), 100);
    }
    EXPECT_EQ(grid.rowHeight(0), 18);
    EXPECT_EQ(grid.horizontalHeader()->height(), 18);
    // Column 0 is a heading: its cells cannot be selected.
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(grid.item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(CellText(grid, 0, 0).isEmpty());
}

// A number too wide for its cell is cut at the cell's edge, not shortened with
// a mark: the narrow cell shows exactly the start of what a wide one shows.
TEST_F(Layout, ListingCellsClipTheirNumbers) {
    form().show();
    QTableWidget& grid = *form().DaonsTable;
    SetCell(grid, 1, 1, "-0.584434900618538");
    // The same number is painted twice, first in a column with ample room and then in one of 30
    // pixels. Events are processed after each change so that the header's new width has settled
    // before the cell's rectangle is read.
    grid.setColumnWidth(1, 300);
    QCoreApplication::processEvents();
    const QRect wideCell = grid.visualRect(grid.model()->index(0, 1));
    const QImage wide = grid.viewport()->grab(wideCell).toImage();
    grid.setColumnWidth(1, 30);
    QCoreApplication::processEvents();
    const QRect narrowCell = grid.visualRect(grid.model()->index(0, 1));
    const QImage narrow = grid.viewport()->grab(narrowCell).toImage();
    // The right end holds the cell's margin and the grid line.
    const QRect shared(0, 0, narrowCell.width() - 6, narrowCell.height() - 1);
    // Both copies start at their cell's top left corner. An ellipsis, or text aligned to the
    // right, would put other pixels into the shared part, so equality proves that the narrow cell
    // simply stops painting at its edge.
    EXPECT_EQ(narrow.copy(shared), wide.copy(shared));
}

// After a reset Null00 carries the maroon "Yes Null"; disabled it must look
// disabled all the same.
TEST_F(Layout, DisabledNull00LooksDisabled) {
    form().show();
    form().Null00->setText("Yes Null");
    // An explicit caption colour can easily apply to the disabled state too, and the button would
    // then look ready to press. Comparing pictures catches this however the colour is set, by
    // palette or by style sheet.
    SetCaptionColor(*form().Null00, QColor(128, 0, 0));
    const QImage enabled = form().Null00->grab().toImage();
    form().Null00->setEnabled(false);
    const QImage disabled = form().Null00->grab().toImage();
    EXPECT_NE(enabled, disabled);
    // The button's own font has 15 pixels against 13 for the window, so a colour change that
    // dropped the font would show up here as another size.
    EXPECT_EQ(form().Null00->font().pixelSize(), 15) << "it keeps its font";
}

TEST_F(Layout, FileNameFieldOnSilverInBlue) {
    EXPECT_EQ(form().FName->text(), "File Name");
    // A line edit paints with the Base and Text roles, not with Window and WindowText, so these
    // are the roles that decide what the user sees.
    EXPECT_EQ(form().FName->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(form().FName->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_TRUE(form().FName->font().bold());
}

TEST_F(Layout, RunControlsStartStopped) {
    EXPECT_EQ(form().Go->text(), "Go");
    // Go starts disabled since the spiral, not a model, is on show. The timer below is active all
    // the same, at 300 milliseconds, so its ticks do not depend on a run having been started.
    EXPECT_FALSE(form().Go->isEnabled()) << "the spiral is shown at a first start";
    EXPECT_TRUE(form().Go->font().bold());
    EXPECT_GT(form().Go->font().pixelSize(), 13);
    EXPECT_EQ(form().Null00->text(), "0");
    EXPECT_TRUE(form().Null00->font().bold());
    EXPECT_EQ(form().Null00->toolTip(), "Make null of velocity");
    EXPECT_EQ(form().LTime->text(), "0");
    EXPECT_EQ(form().ShapeRed->BrushColor(), QColor(128, 0, 0));
    EXPECT_EQ(form().ShapeLime->BrushColor(), QColor(0, 255, 0));
    EXPECT_EQ(form().Timer->interval(), 300);
    EXPECT_TRUE(form().Timer->isActive());
}

TEST_F(Layout, TimeCaptionBesideTheCounter) {
    // The label is found by its text among Panel1's labels. Without the flag, a missing or renamed
    // label would let the loop pass without a single check.
    bool found = false;
    for (const QLabel* label : form().Panel1->findChildren<QLabel*>()) {
        if (label->text() == "Time:") {
            found = true;
            EXPECT_LT(label->x(), form().LTime->x());
            EXPECT_EQ(label->y(), form().LTime->y());
        }
    }
    EXPECT_TRUE(found);
}

struct CheckBoxCase {
    const char* name;
    // A pointer to member, applied to the form once the test has built it; the box itself does not
    // exist when the table is made.
    QCheckBox* TMainForm::*box;
    const char* caption;
    QColor ground;  // invalid: not coloured
    QColor text;
};

class CheckBoxes : public Layout, public ::testing::WithParamInterface<CheckBoxCase> {};

TEST_P(CheckBoxes, CarryTheirCaptionAndColours) {
    QCheckBox& box = *(form().*GetParam().box);
    EXPECT_EQ(box.text(), GetParam().caption);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.parentWidget(), form().Panel1);
    // A ground colour counts only if the box also fills its background, since the palette entry
    // alone paints nothing. An invalid ground requires the opposite, no filling, while an invalid
    // text colour, as for ShowList, skips the check below and leaves the caption to the desktop.
    if (GetParam().ground.isValid()) {
        EXPECT_TRUE(box.autoFillBackground());
        EXPECT_EQ(box.palette().color(box.backgroundRole()), GetParam().ground);
    } else {
        EXPECT_FALSE(box.autoFillBackground());
    }
    if (GetParam().text.isValid()) {
        EXPECT_EQ(box.palette().color(QPalette::WindowText), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panel1, CheckBoxes,
    ::testing::Values(
        CheckBoxCase{"Cool", &TMainForm::Cool, "Cool", QColor(0, 0, 255), QColor(255, 255, 255)},
        CheckBoxCase{"Warm", &TMainForm::Warm, "Warm", QColor(255, 0, 0), QColor(255, 255, 255)},
        // Dark captions on lime, whatever the desktop's palette.
        CheckBoxCase{"Construction", &TMainForm::Construction, "Construction", QColor(0, 255, 0),
                     QColor(0, 0, 0)},
        CheckBoxCase{"Diagonal", &TMainForm::Diagonal, "Diagonal", QColor(0, 255, 0),
                     QColor(0, 0, 0)},
        CheckBoxCase{"ShowList", &TMainForm::ShowList, "Show Listing", QColor(), QColor()}),
    [](const ::testing::TestParamInfo<CheckBoxCase>& info) { return info.param.name; });

TEST_F(Layout, ParameterFieldsAquaWithTheirCaptionsHiddenOnesFilledButUnseen) {
    for (QLineEdit* field : {form().EditA3, form().EditB3, form().EditC3, form().EditD3}) {
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(0, 255, 255));
        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(0, 0, 0));
        // isHidden() is asked rather than isVisible(), because the window is not shown in this
        // test and isVisible() would be false for the shown fields too. isHidden() tells whether
        // the field itself was hidden.
        EXPECT_FALSE(field->isHidden());
    }
    for (QLineEdit* field : {form().EditA1, form().EditB1, form().EditA2, form().EditB2,
                             form().EditC2, form().EditD2}) {
        EXPECT_TRUE(field->isHidden());
        EXPECT_EQ(field->text(), "0") << "ShowParameters fills the hidden fields too";
    }
    QStringList captions;
    for (const QLabel* label : form().Panel1->findChildren<QLabel*>()) {
        captions << label->text();
    }
    // Only presence is asked for, so other labels on Panel1, such as the time caption, do not
    // disturb the check.
    for (const char* caption : {"dt =", "A=", "B=", "C=", "D="}) {
        EXPECT_TRUE(captions.contains(caption)) << caption;
    }
}

TEST_F(Layout, SpeedButtonsCarryArrowsTheStopButtonNone) {
    EXPECT_TRUE(form().DaoStop->text().isEmpty());
    // Joining the texts in a fixed order ties each arrow to its button by position: the fourth
    // character, U+21E6, belongs to DaoPhi and the fifth, U+21E8, to DaoPhi1. A button added here
    // needs its character at the same place in the string below.
    const QString arrows = form().DaoBack->text() + form().DaoTeta->text() + form().DaoPsi->text() +
                           form().DaoPhi->text() + form().DaoPhi1->text() +
                           form().DaoForvard->text() + form().DaoTeta1->text() +
                           form().DaoPsi1->text();
    EXPECT_EQ(arrows, QString::fromUtf16(u"\u2B08\u21E7\u2B00\u21E6\u21E8\u2B0B\u21E9\u2B03"));
    // The two kinds of arrow buttons have fonts of their own, 16 and 19 pixels, both larger than
    // the window's 13.
    EXPECT_EQ(form().DaoPhi->font().pixelSize(), 16);
    EXPECT_EQ(form().DaoTeta->font().pixelSize(), 19);
}

TEST_F(Layout, TrackBarFromZeroToTenAtFive) {
    EXPECT_EQ(form().TrackBar->minimum(), 0);
    EXPECT_EQ(form().TrackBar->maximum(), 10);
    EXPECT_EQ(form().TrackBar->value(), 5);
    EXPECT_EQ(form().TrackBar->toolTip(), "Amplitude");
    EXPECT_EQ(form().TrackBar->orientation(), Qt::Horizontal);
}

TEST_F(Layout, CheckBoxesAndScopesKeepTheEngineFlagsInStep) {
    struct Flag {
        QAbstractButton* button;
        bool* flag;
    };
    // The flags are globals that outlive the window, and the loop expects each one to be false
    // before its button is touched, so a fresh window must start with them cleared whatever the
    // test before it left behind. Gravoscope has no flag of its own: it is the state in which
    // Taoscope's is false.
    const Flag flags[] = {{form().Cool, &controls::Cool},
                          {form().Warm, &controls::Warm},
                          {form().Construction, &controls::Construction},
                          {form().ShowList, &controls::ShowList},
                          {form().Diagonal, &controls::Diagonal},
                          {form().Taoscope, &controls::Taoscope}};
    for (const Flag& f : flags) {
        EXPECT_FALSE(*f.flag) << f.button->text().toStdString();
        // setChecked() emits toggled() but not clicked(), so a flag wired to clicks alone would
        // stay behind here, and also when a button changes because another one in its group was
        // chosen.
        f.button->setChecked(true);
        EXPECT_TRUE(*f.flag) << f.button->text().toStdString();
    }
    form().Gravoscope->setChecked(true);
    EXPECT_FALSE(controls::Taoscope);
}

// --- Menu ---------------------------------------------------------------------

struct MenuCase {
    const char* name;
    QAction* TMainForm::*action;
    QMenu* TMainForm::*menu;
    const char* caption;
    QKeySequence shortcut;
    bool checkable;
};

// Each case gets a window of its own, so an action is looked at in its start state: unchecked, and
// with the shortcuts that start-up gave it.
class MenuItems : public Layout, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuItems, SitInTheirMenuWithCaptionAndShortcut) {
    const MenuCase& c = GetParam();
    QAction* action = form().*c.action;
    // A null action ends the case here, before the lines below go through the pointer.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(MenuText(action), c.caption);
    // shortcut() returns only the first key of an action. Open can therefore be listed with F3
    // although it answers to Ctrl+O as well; the second keys are checked in a test of their own.
    EXPECT_EQ(action->shortcut(), c.shortcut);
    EXPECT_EQ(action->isCheckable(), c.checkable);
    EXPECT_FALSE(action->isChecked());
    EXPECT_TRUE((form().*c.menu)->actions().contains(action));
}

// An empty sequence is also what an action without a key returns, so these rows check that there
// is no shortcut rather than leaving the matter open.
const QKeySequence kNoKey;

// The first text of each row is the test's name and may hold only letters, digits and underscores,
// so "Open Example ..." appears there as OpenExample. The caption is given without the mark of its
// menu letter.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuItems,
    ::testing::Values(
        MenuCase{"New", &TMainForm::New1, &TMainForm::File1, "New", Qt::Key_F2, false},
        MenuCase{"Open", &TMainForm::Open1, &TMainForm::File1, "Open", Qt::Key_F3, false},
        MenuCase{"OpenExample", &TMainForm::OpenExample1, &TMainForm::File1, "Open Example ...",
                 kNoKey, false},
        MenuCase{"Save", &TMainForm::Save1, &TMainForm::File1, "Save", Qt::CTRL | Qt::Key_S, false},
        MenuCase{"SaveAs", &TMainForm::Saveas1, &TMainForm::File1, "Save As ...",
                 Qt::CTRL | Qt::SHIFT | Qt::Key_S, false},
        MenuCase{"Exit", &TMainForm::Exit1, &TMainForm::File1, "Exit", Qt::ALT | Qt::Key_X, false},
        MenuCase{"Taons", &TMainForm::Daons1, &TMainForm::Images, "Taons", Qt::Key_F5, false},
        MenuCase{"Spiral", &TMainForm::Spiral1, &TMainForm::Images, "Spiral", kNoKey, false},
        MenuCase{"ShowSpin", &TMainForm::ShowSpin, &TMainForm::View1, "ShowSpin", Qt::Key_F6, true},
        MenuCase{"ShowNumbers", &TMainForm::ShowNumbersOfPoints, &TMainForm::View1,
                 "Show Numbers of Points", Qt::Key_F7, true},
        MenuCase{"MoveToCenter", &TMainForm::MoveToCenter, &TMainForm::View1, "Move to center",
                 Qt::Key_F8, false},
        MenuCase{"Relax", &TMainForm::Relax1, &TMainForm::Structure1, "Relax", Qt::Key_F11, false},
        MenuCase{"StabilityModes", &TMainForm::StabilityModes1, &TMainForm::Structure1,
                 "Stability and Modes ...", Qt::Key_F12, false},
        MenuCase{"Left", &TMainForm::Left1, &TMainForm::Manager1, "Left", Qt::CTRL | Qt::Key_Left,
                 false},
        MenuCase{"Right", &TMainForm::Right1, &TMainForm::Manager1, "Right",
                 Qt::CTRL | Qt::Key_Right, false},
        MenuCase{"Up", &TMainForm::Up1, &TMainForm::Manager1, "Up", Qt::CTRL | Qt::Key_Up, false},
        MenuCase{"Down", &TMainForm::Down1, &TMainForm::Manager1, "Down", Qt::CTRL | Qt::Key_Down,
                 false},
        MenuCase{"EnglishHelp", &TMainForm::Help1, &TMainForm::Help0, "English Help", Qt::Key_F1,
                 false},
        MenuCase{"RussianHelp", &TMainForm::RusHelp, &TMainForm::Help0, "Russian Help",
                 Qt::CTRL | Qt::Key_F1, false},
        MenuCase{"PolandHelp", &TMainForm::PolHelp, &TMainForm::Help0, "Poland Help",
                 Qt::SHIFT | Qt::Key_F1, false},
        MenuCase{"About", &TMainForm::About1, &TMainForm::Help0, "About", kNoKey, false}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

// The desktop's standard keys come beside the program's own, which stay
// first, and no key of the window belongs to two commands.
TEST_F(Layout, StandardKeysBesideTheProgramsOwnAndNoKeyTwice) {
    // The order in the list matters: the first key is the one shortcut() returns and the one the
    // menu displays, so the added standard key has to come second.
    EXPECT_EQ(form().Open1->shortcuts(),
              QList<QKeySequence>({Qt::Key_F3, QKeySequence(Qt::CTRL | Qt::Key_O)}));
    EXPECT_EQ(form().Exit1->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::ALT | Qt::Key_X), Qt::CTRL | Qt::Key_Q}));
    // Maps each key to the captions of the commands that own it. The portable text gives the same
    // spelling on every desktop, so two actions with one key meet in one entry, and Qt would treat
    // such a key as ambiguous and run neither command.
    std::map<QString, QStringList> owners;
    for (const QAction* action : form().findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            owners[key.toString(QKeySequence::PortableText)] << MenuText(action);
    // Guards against passing with too few actions found. The menu table above has 18 keys, and
    // Ctrl+O and Ctrl+Q make 20, so at least one more must be there.
    EXPECT_GT(owners.size(), 20u);
    for (const auto& [key, commands] : owners)
        EXPECT_EQ(commands.size(), 1)
            << key.toStdString() << " belongs to " << commands.join(", ").toStdString();
}

// File > Open Recent sits after Open Example, as Open is allowed.
TEST_F(Layout, OpenRecentFollowsOpenExample) {
    const QList<QAction*> items = form().File1->actions();
    const qsizetype example = items.indexOf(form().OpenExample1);
    // Both assertions protect the index example + 1: the entry must be found, and something must
    // follow it.
    ASSERT_GE(example, 0);
    ASSERT_LT(example + 1, items.size());
    // A submenu stands in its parent's list as its menuAction(), so that is the object to compare.
    // The enabled state is compared with Open's rather than with a fixed value, so the two may
    // change only together.
    EXPECT_EQ(items[example + 1], form().OpenRecent1->menuAction());
    EXPECT_EQ(MenuText(items[example + 1]), "Open Recent");
    EXPECT_EQ(form().OpenRecent1->menuAction()->isEnabled(), form().Open1->isEnabled());
}

TEST_F(Layout, MenuBarShowsFileEditViewStructureHelpButNeverManager) {
    QStringList titles;
    for (const QAction* action : form().menuBar()->actions()) {
        titles << MenuText(action);
    }
    EXPECT_EQ(titles, QStringList({"File", "Edit", "View", "Structure", "Help"}));
    EXPECT_EQ(WithoutLetterMark(form().Images->title()), "Show Images");
    // Show Images is no title of the bar but the first entry of View. Manager exists as a menu
    // with actions, yet the list of titles above has no place for it; its commands are reached by
    // their keys.
    EXPECT_EQ(form().View1->actions().front(), form().Images->menuAction());
    EXPECT_EQ(form().Manager1->title(), "Manager");
}

// Alt+F, Alt+E, Alt+V, Alt+S and Alt+H open the menus; inside each menu every
// command has a letter of its own. Alt+X stays Exit's shortcut: no menu
// takes X.
TEST_F(Layout, EveryMenuAndEveryCommandInItHasItsOwnLetter) {
    QString letters;
    for (const QAction* action : form().menuBar()->actions())
        letters += LetterOf(action->text());
    // The letters are gathered in the order of the bar, so this checks the order of the menus too:
    // File, Edit, View, Structure, Help.
    EXPECT_EQ(letters, "fevsh");
    EXPECT_EQ(form().Exit1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    for (const QAction* bar : form().menuBar()->actions()) {
        // A work list: submenus found on the way are appended and visited later, so nested menus
        // of any depth are covered. The loop goes by index because appending may move the list's
        // storage and would break iterators.
        QList<QMenu*> menus{bar->menu()};
        for (qsizetype m = 0; m < menus.size(); ++m) {
            // The set starts anew for each menu, since a letter has to be unique only among the
            // entries that are open together.
            QSet<QChar> taken;
            for (const QAction* action : menus[m]->actions()) {
                if (action->isSeparator())
                    continue;
                // A submenu is queued for its own round, but its title still goes through the
                // checks below, because it needs a letter in the menu that holds it.
                if (action->menu())
                    menus.append(action->menu());
                const QChar letter = LetterOf(action->text());
                EXPECT_FALSE(letter.isNull()) << MenuText(action).toStdString() << " has no letter";
                EXPECT_FALSE(taken.contains(letter))
                    << MenuText(action).toStdString() << " repeats the letter "
                    << QString(letter).toStdString() << " in " << MenuText(bar).toStdString();
                taken.insert(letter);
            }
        }
    }
}

TEST_F(Layout, ManagerShortcutsBelongToTheWindow) {
    // An action's shortcut works only through a widget that carries the action and can be reached.
    // The Manager menu is not in the bar, so the window has to carry these four itself.
    const QList<QAction*> own = form().actions();
    for (QAction* action : {form().Left1, form().Right1, form().Up1, form().Down1}) {
        EXPECT_TRUE(own.contains(action)) << action->text().toStdString();
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
    }
}

TEST_F(Layout, ManagerShortcutsWorkWhileTheMenuStaysHidden) {
    form().show();
    form().activateWindow();
    QCoreApplication::processEvents();
    // Window shortcuts are matched only in the active window, so without this the key presses
    // below would fail for a reason that has nothing to do with the menu.
    ASSERT_EQ(QApplication::activeWindow(), &form());
    struct Shortcut {
        int key;
        Extended* shift;
        Extended change;
    };
    const Shortcut shortcuts[] = {{Qt::Key_Left, &ShiftX, -5},
                                  {Qt::Key_Right, &ShiftX, +5},
                                  {Qt::Key_Up, &ShiftY, -5},
                                  {Qt::Key_Down, &ShiftY, +5}};
    for (const Shortcut& s : shortcuts) {
        // Read anew in each round, because the rows build on one another: Left takes 5 from ShiftX
        // and Right adds the 5 again, so after both the view is back where it was.
        const Extended before = *s.shift;
        EXPECT_TRUE(qt_sendShortcutOverrideEvent(&form(), 0, s.key, Qt::ControlModifier));
        EXPECT_EQ(*s.shift, before + s.change) << s.key;
    }
    EXPECT_FALSE(form().Manager1->isVisible());
}

TEST_F(Layout, ExitSitsAfterASeparator) {
    const QList<QAction*> items = form().File1->actions();
    // Places are taken relative to Exit and Save As, not as fixed numbers, so entries added higher
    // up in the menu do not upset the test.
    const qsizetype exit = items.indexOf(form().Exit1);
    ASSERT_GT(exit, 0);
    EXPECT_TRUE(items[exit - 1]->isSeparator());
    // The exports sit between Save As and Exit, each block after a separator.
    EXPECT_EQ(items[exit - 2], form().RecordTrajectory1);
    const qsizetype saveAs = items.indexOf(form().Saveas1);
    ASSERT_GT(saveAs, 0);
    EXPECT_TRUE(items[saveAs + 1]->isSeparator());
}

// One click on a check-mark command turns its mark and its flag over once.
TEST_F(Layout, CheckMarkCommandsToggleOncePerClick) {
    struct Command {
        QAction* action;
        bool* flag;
    };
    for (const Command& c : {Command{form().ShowSpin, &form().Spinning},
                             Command{form().ShowNumbersOfPoints, &form().ShowNumbers}}) {
        // trigger() on a checkable action turns the mark over by itself before the handler runs. A
        // handler that turned the mark again would undo it, so both mark and flag are read after
        // each of the two triggers.
        c.action->trigger();
        EXPECT_TRUE(c.action->isChecked()) << c.action->text().toStdString();
        EXPECT_TRUE(*c.flag) << c.action->text().toStdString();
        c.action->trigger();
        EXPECT_FALSE(c.action->isChecked()) << c.action->text().toStdString();
        EXPECT_FALSE(*c.flag) << c.action->text().toStdString();
    }
}

}  // namespace
}  // namespace quendrel::testing
