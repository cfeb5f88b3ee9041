// SPDX-License-Identifier: GPL-3.0-or-later
// The listing and the parameter panel: both listing views, the key filter of
// the numeric fields, and taking typed values over when a field is left.

#include <cstring>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include "model/Global.h"
#include "model/NumberText.h"
#include "support/ui/MainWindowFixture.h"
#include "widgets/GridCells.h"
#include "widgets/NumericKeyFilter.h"

namespace quendrel::testing {
namespace {

// Starts the window on a copied model and checks how numbers pass between the engine's globals and
// the screen: into the listing and the fields, and from typed text back into TimeStep and A3 to
// D3. The helpers stand in for the user: Type sends a key press through the field's filter,
// TypeOver replaces the text as an edit, and Leave sends the focus-out event that makes the window
// take the text over, without moving the real focus. Text that is no number leaves the global
// alone and adds a message to seam().errors, so many tests look at both.
void Leave(QWidget* field, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(field, &out);
}

// The event carries both the key and the text it produces, because the filter may judge by either,
// and the line edit inserts the text. sendEvent delivers at once, so the field can be read right
// after the call.
void Type(QWidget* field, int key, const QString& text,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(field, &press);
}

// Typing over the field's text, as the user does: the field counts as edited.
void TypeOver(QLineEdit* field, const QString& text) {
    // insert() replaces the selection and marks the field as modified, whereas setText() clears
    // that mark. The tests rely on the difference: setText() stands for the program writing, this
    // for the user. It also goes round the key filter, as pasted text does.
    field->selectAll();
    field->insert(text);
}

class ParameterPanel : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The start file names the model to open, so it must be written before Start() builds the
        // window. The model is a copy in the test's own folder, which lets the Save tests
        // overwrite it.
        LayOutStartFile(CopyTestModel("Ring.var"));
        Start();
        // A clean start is asserted because later tests count the messages from zero.
        ASSERT_TRUE(seam().errors.empty());
    }

    // Takes the column first and then the row, the other way round from QTableWidget::item(). Row
    // 0 is the heading, so the row number is also the index into the engine's arrays.
    QString Cell(int column, int row) { return CellText(*form().DaonsTable, column, row); }
};

// --- Listing --------------------------------------------------------------------

TEST_F(ParameterPanel, ListsCoordinatesOfGravonsAndBlanksTheOthers) {
    IsGravon[5] = 0;
    PosX[7] = -1.5L;
    form().FillListing();
    EXPECT_EQ(Cell(1, 0), "X");
    EXPECT_EQ(Cell(2, 0), "Y");
    EXPECT_EQ(Cell(3, 0), "Z");
    EXPECT_EQ(Cell(1, 7), "-1.5");
    // The value comes from the model, so it is compared in its formatted form instead of a
    // literal. Row 60 is the last, which shows that the filling reaches the end.
    EXPECT_EQ(Cell(3, 60).toStdString(), FormatGeneral(PosZ[60]));
    EXPECT_EQ(Cell(0, 5), "5");
    // Only the three number columns go blank; column 0 keeps the index 5, so the row stays
    // recognizable.
    for (int column = 1; column <= 3; ++column) {
        EXPECT_TRUE(Cell(column, 5).isEmpty());
    }
}

TEST_F(ParameterPanel, DoubleClickSwitchesToVelocitiesAndBack) {
    IsGravon[9] = 0;
    VelY[3] = 2.25L;
    // The handler is called directly; it turns ListVelocities over and fills the grid anew,
    // headings included, which is why the velocity written just before shows up without a call to
    // FillListing().
    form().DaonsTableDblClick();
    EXPECT_TRUE(form().ListVelocities);
    EXPECT_EQ(Cell(1, 0), "u(x)");
    EXPECT_EQ(Cell(2, 0), "u(y)");
    EXPECT_EQ(Cell(3, 0), "u(z)");
    EXPECT_EQ(Cell(2, 3), "2.25");
    EXPECT_EQ(Cell(1, 1).toStdString(), FormatGeneral(VelX[1]));
    EXPECT_TRUE(Cell(2, 9).isEmpty());
    EXPECT_EQ(Cell(0, 9), "9");

    form().DaonsTableDblClick();
    EXPECT_FALSE(form().ListVelocities);
    EXPECT_EQ(Cell(1, 0), "X");
    EXPECT_EQ(Cell(1, 1).toStdString(), FormatGeneral(PosX[1]));
}

TEST_F(ParameterPanel, ADoubleClickAnywhereOnTheGridSwitchesTheView) {
    // Scroll areas receive mouse events on their viewport, and the heading row has a viewport of
    // its own, so the double click has to be caught in two places.
    for (QWidget* surface :
         {form().DaonsTable->viewport(), form().DaonsTable->horizontalHeader()->viewport()}) {
        // Each round compares with the state just before it, since the second surface switches
        // back what the first one switched.
        const bool before = form().ListVelocities;
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(30, 5), QPointF(30, 5),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &click);
        EXPECT_NE(form().ListVelocities, before);
    }
}

TEST_F(ParameterPanel, ShowParametersWritesEveryFieldInTheGeneralFormat) {
    TimeStep = 1e-5L;
    A1 = 2;
    D2 = -0.125L;
    B3 = 1.5e20L;
    form().ShowParameters();
    // The general format drops padding zeros and the plus sign of the exponent: 1e-5 becomes
    // "1E-5" and 1.5e20 becomes "1.5E20". Hidden fields such as EditA1 are written as well.
    EXPECT_EQ(form().EditDT->text(), "1E-5");
    EXPECT_EQ(form().EditA1->text(), "2");
    EXPECT_EQ(form().EditD2->text(), "-0.125");
    EXPECT_EQ(form().EditB3->text(), "1.5E20");
}

// --- Key filter -------------------------------------------------------------------

struct KeyCase {
    const char* name;
    int key;
    const char16_t* text;
    bool passes;
    // The defaults fit a plain key press where the point is the separator, so only cases that
    // differ give the last two values.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    char separator = '.';
};

class KeyFilter : public ::testing::TestWithParam<KeyCase> {
  protected:
    // The separator is a global that the comma cases change, so it is put back for the tests that
    // follow.
    void TearDown() override { DecimalSeparator = '.'; }
};

// What the number reader takes passes: digits, signs, the separator in force
// and the exponent letter; so do the editing and clipboard keys.
TEST_P(KeyFilter, PassesWhatTheNumberReaderTakesAndTheEditingKeys) {
    const KeyCase& c = GetParam();
    DecimalSeparator = c.separator;
    const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf16(c.text));
    // The filter is asked directly, without a window or a field. The separator is set first,
    // because the answer for point and comma depends on it at the moment of the call.
    EXPECT_EQ(NumericFieldAcceptsKey(press), c.passes);
}

// Point and comma each appear twice, accepted and refused, to show that only the separator in
// force passes. Keys with Ctrl carry control characters as text, so they have to be judged by key
// and modifier: Ctrl+C passes and Ctrl+B does not. U+0663 is a digit to Unicode, yet it is
// refused, so a general digit test would not do.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    ::testing::Values(
        KeyCase{"Zero", Qt::Key_0, u"0", true}, KeyCase{"Nine", Qt::Key_9, u"9", true},
        KeyCase{"PointWherePoint", Qt::Key_Period, u".", true},
        KeyCase{"CommaWherePoint", Qt::Key_Comma, u",", false},
        KeyCase{"CommaWhereComma", Qt::Key_Comma, u",", true, Qt::NoModifier, ','},
        KeyCase{"PointWhereComma", Qt::Key_Period, u".", false, Qt::NoModifier, ','},
        KeyCase{"Minus", Qt::Key_Minus, u"-", true}, KeyCase{"Plus", Qt::Key_Plus, u"+", true},
        KeyCase{"Backspace", Qt::Key_Backspace, u"\b", true},
        KeyCase{"SmallE", Qt::Key_E, u"e", true},
        KeyCase{"CapitalE", Qt::Key_E, u"E", true, Qt::ShiftModifier},
        KeyCase{"Space", Qt::Key_Space, u" ", false}, KeyCase{"Letter", Qt::Key_A, u"a", false},
        KeyCase{"NonLatinDigit", Qt::Key_unknown, u"\u0663", false},
        KeyCase{"CtrlA", Qt::Key_A, u"\x01", true, Qt::ControlModifier},
        KeyCase{"CtrlC", Qt::Key_C, u"\x03", true, Qt::ControlModifier},
        KeyCase{"CtrlV", Qt::Key_V, u"\x16", true, Qt::ControlModifier},
        KeyCase{"CtrlX", Qt::Key_X, u"\x18", true, Qt::ControlModifier},
        KeyCase{"CtrlZ", Qt::Key_Z, u"\x1a", true, Qt::ControlModifier},
        KeyCase{"CtrlB", Qt::Key_B, u"\x02", false, Qt::ControlModifier},
        KeyCase{"LeftArrow", Qt::Key_Left, u"", true},
        KeyCase{"Delete", Qt::Key_Delete, u"\x7f", true}, KeyCase{"Tab", Qt::Key_Tab, u"\t", true},
        KeyCase{"Enter", Qt::Key_Return, u"\r", true},
        KeyCase{"Escape", Qt::Key_Escape, u"\x1b", true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(ParameterPanel, EveryTypedFieldSwallowsRejectedCharacters) {
    const char* const names[] = {"EditDT", "EditA3", "EditB3", "EditC3", "EditD3"};
    QLineEdit* const fields[] = {form().EditDT, form().EditA3, form().EditB3, form().EditC3,
                                 form().EditD3};
    // Of the keys 1 . x 5 , E space 2 the filter swallows x, the comma and the space, which leaves
    // "1.5E2". Going through every shown field proves that each one has the filter installed.
    for (int i = 0; i < 5; ++i) {
        QLineEdit* field = fields[i];
        field->setText("");
        Type(field, Qt::Key_1, "1");
        Type(field, Qt::Key_Period, ".");
        Type(field, Qt::Key_X, "x");
        Type(field, Qt::Key_5, "5");
        Type(field, Qt::Key_Comma, ",");
        Type(field, Qt::Key_E, "E");
        Type(field, Qt::Key_Space, " ");
        Type(field, Qt::Key_2, "2");
        EXPECT_EQ(field->text(), "1.5E2") << names[i];
    }
}

TEST_F(ParameterPanel, BackspaceStillDeletes) {
    form().EditDT->setText("12");
    form().EditDT->setCursorPosition(2);
    Type(form().EditDT, Qt::Key_Backspace, "\b");
    EXPECT_EQ(form().EditDT->text(), "1");
}

// --- Taking typed values over ------------------------------------------------------

TEST_F(ParameterPanel, LeavingTheDtFieldTakesItsNumberOver) {
    // The spaces round the number are accepted by the reader, though the key filter would not let
    // them be typed; they can still arrive by pasting.
    TypeOver(form().EditDT, " 0.25 ");
    Leave(form().EditDT);
    EXPECT_EQ(TimeStep, 0.25L);
    TypeOver(form().EditDT, "1E-5");
    Leave(form().EditDT);
    EXPECT_EQ(TimeStep, 1e-5L);
    EXPECT_TRUE(seam().errors.empty());
}

struct BadText {
    const char* name;
    const char* text;
};

class BadDt : public ParameterPanel, public ::testing::WithParamInterface<BadText> {};

TEST_P(BadDt, IsReportedAndKeepsTheTimeStepAndTheText) {
    const Extended before = TimeStep;
    TypeOver(form().EditDT, GetParam().text);
    Leave(form().EditDT);
    // Comparing the whole list checks the wording, the quoted text and that there is exactly one
    // message. For the empty text the quotes stand with nothing between them.
    EXPECT_EQ(seam().errors, std::vector<std::string>{std::string("'") + GetParam().text +
                                                      "' is not a valid floating point value."});
    EXPECT_EQ(TimeStep, before);
    EXPECT_EQ(form().EditDT->text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, BadDt,
                         ::testing::Values(BadText{"CommaWherePointIsTheSeparator", "0,5"},
                                           BadText{"Empty", ""}, BadText{"TwoPoints", "1.2.3"},
                                           BadText{"LoneMinus", "-"}),
                         [](const ::testing::TestParamInfo<BadText>& info) {
                             return info.param.name;
                         });

// A value with more digits than the 15 shown survives leaving its field
// unchanged; a changed text is taken over.
TEST_F(ParameterPanel, LeavingAnUntouchedFieldKeepsEveryDigit) {
    // The literal has 18 significant digits and the field shows 15, so reading the shown text back
    // would store 0.00123456789012346 and lose the rest. ShowParameters() does not mark the fields
    // as modified, and that is what keeps the full value when they are left.
    const Extended longValue = 0.00123456789012345678L;
    TimeStep = longValue;
    D3 = longValue;
    form().ShowParameters();
    Leave(form().EditDT);
    Leave(form().EditD3);
    EXPECT_EQ(TimeStep, longValue);
    EXPECT_EQ(D3, longValue);
    TypeOver(form().EditD3, "1.25");
    Leave(form().EditD3);
    EXPECT_EQ(D3, 1.25L);
}

// The failed text stays, selected, and the field gets the focus back; leaving
// it again with that same text shows no second box and puts the value in
// force back into the field.
TEST_F(ParameterPanel, AFailedTextStaysUntilLeftAgainUnchanged) {
    form().show();
    form().activateWindow();
    QLineEdit& dt = *form().EditDT;
    const Extended before = TimeStep;
    TypeOver(&dt, "1,5");
    Leave(&dt);
    ASSERT_EQ(seam().errors.size(), 1u);
    // Lets work queued by the failed takeover run before selection and focus are looked at.
    // focusWidget() names the window's focus child even while the window is inactive, so no wait
    // for activation is needed.
    QCoreApplication::processEvents();
    EXPECT_EQ(dt.text(), "1,5");
    EXPECT_EQ(dt.selectedText(), "1,5");
    EXPECT_EQ(form().focusWidget(), &dt);

    // Nothing was typed since the failure, so this counts as giving up: no message, and the field
    // shows the value in force again. Typing the same wrong text once more, below, is a new edit
    // and brings a second message.
    Leave(&dt);
    EXPECT_EQ(seam().errors.size(), 1u) << "no second box";
    EXPECT_EQ(dt.text(), QString::fromStdString(FormatGeneral(before)));
    EXPECT_EQ(TimeStep, before);

    TypeOver(&dt, "1,5");
    Leave(&dt);
    EXPECT_EQ(seam().errors.size(), 2u) << "a new failure is reported again";
}

TEST_F(ParameterPanel, CommaIsTheSeparatorWhereTheSystemSaysSo) {
    // Set after the window was built, so the test also shows that the separator is looked up when
    // the field is left, not once at start-up.
    DecimalSeparator = ',';
    TypeOver(form().EditDT, "0,5");
    Leave(form().EditDT);
    EXPECT_EQ(TimeStep, 0.5L);
    EXPECT_TRUE(seam().errors.empty());
}

TEST_F(ParameterPanel, SwitchingToAnotherWindowTakesNothingOver) {
    const Extended before = TimeStep;
    TypeOver(form().EditDT, "nonsense");
    // With these two reasons the user has not moved on to another field: the window lost
    // activation or a popup opened. The text could not be read as a number, so the empty error
    // list shows that it was not even tried.
    Leave(form().EditDT, Qt::ActiveWindowFocusReason);
    Leave(form().EditDT, Qt::PopupFocusReason);
    EXPECT_EQ(TimeStep, before);
    EXPECT_TRUE(seam().errors.empty());
}

struct ParameterCase {
    const char* name;
    QLineEdit* TMainForm::*field;
    // The address of the engine's global, which exists before any window and can be stored
    // directly, while the field needs a pointer to member.
    Extended* value;
};

class ParameterFields : public ParameterPanel,
                        public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(ParameterFields, TakeTypedValuesOverLikeDt) {
    QLineEdit* field = form().*GetParam().field;
    TypeOver(field, "2.5");
    Leave(field);
    EXPECT_EQ(*GetParam().value, 2.5L);

    // The value from the first half must still stand after the failure; 2.5 would be lost if a
    // failed text reset the number or were read only up to the comma.
    TypeOver(field, "2,5");
    Leave(field);
    EXPECT_EQ(*GetParam().value, 2.5L);
    EXPECT_EQ(seam().errors,
              std::vector<std::string>{"'2,5' is not a valid floating point value."});
}

INSTANTIATE_TEST_SUITE_P(Shown, ParameterFields,
                         ::testing::Values(ParameterCase{"A", &TMainForm::EditA3, &A3},
                                           ParameterCase{"B", &TMainForm::EditB3, &B3},
                                           ParameterCase{"C", &TMainForm::EditC3, &C3},
                                           ParameterCase{"D", &TMainForm::EditD3, &D3}),
                         [](const ::testing::TestParamInfo<ParameterCase>& info) {
                             return info.param.name;
                         });

TEST_F(ParameterPanel, HiddenFieldsNeverTakeAnythingOver) {
    const Extended before = A1;
    TypeOver(form().EditA1, "7");
    // A hidden field gets no focus it could lose, so the handler is called directly. The text is a
    // valid number and marked as typed, so it can be turned down only because of the field it is
    // in.
    form().ParameterFieldExit(form().EditA1);
    EXPECT_EQ(A1, before);
}

TEST_F(ParameterPanel, ShowParametersOverwritesTypedText) {
    form().EditA3->setText("123");
    form().ShowParameters();
    EXPECT_EQ(form().EditA3->text().toStdString(), FormatGeneral(A3));
}

// --- Only what the user typed, and always before a command --------------------------

// A field whose text the program wrote (the layout's form text after a
// start-up that stopped early, a text another model left) changes nothing
// when the user merely passes through it.
TEST_F(ParameterPanel, PassingThroughAFieldTheProgramFilledChangesNothing) {
    const Extended dt = TimeStep, d = D3;
    // Both texts are valid numbers that would be taken over if typed. setText() leaves the field
    // unmodified, and that alone keeps them out of the engine.
    form().EditDT->setText("0");
    form().EditD3->setText("1.2");
    Leave(form().EditDT);
    Leave(form().EditD3);
    EXPECT_EQ(TimeStep, dt);
    EXPECT_EQ(D3, d);
    EXPECT_TRUE(seam().errors.empty());
}

// Once taken over, the typing is no longer pending: leaving again takes
// nothing, even after the value changed in between.
TEST_F(ParameterPanel, ATakenValueIsTakenOnce) {
    TypeOver(form().EditDT, "0.5");
    Leave(form().EditDT);
    ASSERT_EQ(TimeStep, 0.5L);
    // The field still shows 0.5 while the engine now holds 0.25. If the first takeover had left
    // the edit mark set, leaving again would bring the old number back.
    TimeStep = 0.25L;
    Leave(form().EditDT);
    EXPECT_EQ(TimeStep, 0.25L);
}

// Reads the time step from the very start of a saved model, where it is stored as a ten byte
// extended number. Extended may take more room in memory, so only ten bytes are copied and the
// rest stays zero. The file must hold at least ten bytes.
Extended SavedTimeStep(const std::string& file) {
    const std::string bytes = ReadWholeFile(file);
    Extended value = 0;
    std::memcpy(&value, bytes.data(), 10);
    return value;
}

struct CommandCase {
    const char* name;
    QAction* TMainForm::*action;
    bool answersFileDialog;
};

// Covers commands that save, open, export, record or compute, because each of them reads engine
// values that a still focused field may be holding back as text.
class TypedValueBeforeCommand : public ParameterPanel,
                                public ::testing::WithParamInterface<CommandCase> {};

// dt typed and the focus still in its field: the command sees the typed value.
TEST_P(TypedValueBeforeCommand, TakesItOverFirst) {
    // A command that asks for a file gets the answer that none was chosen, so it ends right after
    // the dialog. For Open this matters: a model loaded afterwards would replace the time step
    // that is checked here.
    if (GetParam().answersFileDialog)
        seam().fileDialogAnswers.push_back(std::nullopt);
    TypeOver(form().EditDT, "0.5");
    (form().*GetParam().action)->trigger();
    EXPECT_EQ(TimeStep, 0.5L);
    // The edit mark must be gone, or the same text would be taken over a second time when the
    // field is really left.
    EXPECT_FALSE(form().EditDT->isModified());
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_TRUE(seam().scriptFaults.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TypedValueBeforeCommand,
    ::testing::Values(CommandCase{"Save", &TMainForm::Save1, false},
                      CommandCase{"SaveAs", &TMainForm::Saveas1, true},
                      CommandCase{"Open", &TMainForm::Open1, true},
                      CommandCase{"ExportPicture", &TMainForm::ExportPicture1, true},
                      CommandCase{"ExportListing", &TMainForm::ExportListing1, true},
                      CommandCase{"RecordTrajectory", &TMainForm::RecordTrajectory1, true},
                      CommandCase{"Energy", &TMainForm::Energy1, false}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(ParameterPanel, CtrlSSavesTheTypedTimeStep) {
    TypeOver(form().EditDT, "0.5");
    form().Save1->trigger();
    // Reads the file back instead of the global: the typed value has to reach TimeStep before the
    // model is written, or the old step would be saved.
    EXPECT_EQ(SavedTimeStep(FileName), 0.5L);
}

// Bad text: the error box, and the command does not run.
TEST_F(ParameterPanel, ACommandStopsAtTypedTextThatIsNoNumber) {
    // The whole file is kept for comparison, so a save with the old time step, or a partly written
    // file, would be noticed too.
    const std::string before = ReadWholeFile(FileName);
    const Extended dt = TimeStep;
    TypeOver(form().EditDT, "1.2.3");
    form().Save1->trigger();
    EXPECT_EQ(seam().errors,
              std::vector<std::string>{"'1.2.3' is not a valid floating point value."});
    EXPECT_EQ(TimeStep, dt);
    EXPECT_EQ(ReadWholeFile(FileName), before) << "Save did not run";
}

// Enter with bad text in dt: the error box, and no run starts.
TEST_F(ParameterPanel, EnterWithBadTextStartsNoRun) {
    form().show();
    form().activateWindow();
    // The step counter shows whether a run took place even after it has ended, which the Stopped
    // flag alone could not tell.
    const Integer step = StepNumber;
    // Should a run start, it ends after its first step.
    QTimer::singleShot(0, [] { Stopped = true; });
    form().EditDT->setFocus();
    TypeOver(form().EditDT, "1.2.3");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Enter is sent to the window, which starts runs, and not to the field. The field has the
    // focus and holds pending text, so the window has to check that text before it begins.
    QCoreApplication::sendEvent(&form(), &enter);
    EXPECT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(StepNumber, step) << "a run started";
    EXPECT_TRUE(Stopped);
}

// --- The start of the text --------------------------------------------------------

TEST_F(ParameterPanel, EveryFieldShowsTheStartOfItsText) {
    TimeStep = 0.00123456789012345678L;
    D3 = 0.00123456789012345678L;
    form().ShowParameters();
    for (QLineEdit* field :
         {form().EditDT, form().EditA3, form().EditB3, form().EditC3, form().EditD3}) {
        // A line edit scrolls to keep its cursor in sight, and setText() leaves the cursor at the
        // end, so a long number would show its last digits and hide the leading ones. Position 0
        // brings the start into view.
        EXPECT_EQ(field->cursorPosition(), 0) << field->text().toStdString();
    }
    form().EditD3->setCursorPosition(5);
    TypeOver(form().EditD3, "0.0012345678901234");
    // The takeover has to move the cursor as well: typing leaves it behind the last digit, and the
    // focus-out event sent here does not move it by itself.
    Leave(form().EditD3);
    EXPECT_EQ(form().EditD3->cursorPosition(), 0);
}

}  // namespace
}  // namespace quendrel::testing
