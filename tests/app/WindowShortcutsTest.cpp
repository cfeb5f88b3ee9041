// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden Manager commands and the menu's function keys win over the
// focused control of the main window; the editing keys stay with it.

#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "history/ui/HistoryWindow.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "support/ui/MainWindowFixture.h"

namespace quendrel::testing {
namespace {

// Opens the main window with a test model, puts the keyboard focus on one of four controls, sends
// that control a key, and looks for the effect in the window or in the global picture offsets. A
// case holds a function instead of a widget because no form exists yet when the suite is
// instantiated; FocusOn calls it once the window is open. The last test checks the opposite
// direction: Ctrl+A in a focused field selects that field's text.
struct FocusCase {
    const char* name;
    QWidget* (*control)(TMainForm&);
};

class ShortcutsOverFocus : public MainWindowFixture,
                           public ::testing::WithParamInterface<FocusCase> {
  protected:
    QWidget& FocusOn() {
        TMainForm& form = OpenWindowWithTestModel();
        ActivateWindow();
        QWidget* control = GetParam().control(form);
        // A widget on a tab page that is not current is hidden and cannot take the focus, so the
        // page comes to the front first; otherwise the wait below would run out.
        if (control == form.Comment)
            form.PageControl->setCurrentWidget(form.TabSheet2);
        control->setFocus();
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // void.
        EXPECT_TRUE(WaitUntil([control] { return control->hasFocus(); }));
        return *control;
    }
};

TEST_P(ShortcutsOverFocus, CtrlArrowsMoveThePicture) {
    QWidget& control = FocusOn();
    PressKey(&control, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(ShiftX, -5);
    // Two presses bring the offset past its start: -5 + 5 + 5 = 5. The vertical pair below works
    // the same way.
    PressKey(&control, Qt::Key_Right, Qt::ControlModifier);
    PressKey(&control, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(ShiftX, 5);
    PressKey(&control, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ShiftY, -5);
    PressKey(&control, Qt::Key_Down, Qt::ControlModifier);
    PressKey(&control, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ShiftY, 5);
}

TEST_P(ShortcutsOverFocus, FunctionKeysReachTheMenu) {
    QWidget& control = FocusOn();
    // An offset other than 0 beforehand, so that the 0 expected below can only come from the key.
    ShiftX = 12;
    PressKey(&control, Qt::Key_F8);  // Move to center
    EXPECT_EQ(ShiftX, 0);
}

TEST_P(ShortcutsOverFocus, F4OpensTheHistoryWindow) {
    QWidget& control = FocusOn();
    PressKey(&control, Qt::Key_F4);
    EXPECT_TRUE(form().Undo->Window().isVisible());
}

// The desktop's standard keys for Open and Save As reach the menu from every
// control: each asks for a file name (cancelled here).
TEST_P(ShortcutsOverFocus, StandardFileKeysReachTheMenu) {
    QWidget& control = FocusOn();
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::SHIFT | Qt::Key_S}) {
        // The queued nullopt plays the cancelled dialog. A key that reaches the menu uses it up,
        // so an empty queue shows that a name was asked for.
        seam().fileDialogAnswers.push_back(std::nullopt);
        PressKey(&control, key.key(), key.keyboardModifiers());
        EXPECT_TRUE(seam().fileDialogAnswers.empty())
            << QKeySequence(key).toString().toStdString() << " asked for no name";
        // An answer left over after a failure would otherwise still be queued when the next key is
        // tried.
        seam().fileDialogAnswers.clear();
    }
}

TEST_P(ShortcutsOverFocus, CtrlQEndsTheProgram) {
    QWidget& control = FocusOn();
    PressKey(&control, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ShortcutsOverFocus,
    ::testing::Values(FocusCase{"EditDT", [](TMainForm& f) -> QWidget* { return f.EditDT; }},
                      FocusCase{"EditD3", [](TMainForm& f) -> QWidget* { return f.EditD3; }},
                      FocusCase{"Memo", [](TMainForm& f) -> QWidget* { return f.Comment; }},
                      FocusCase{"Listing", [](TMainForm& f) -> QWidget* { return f.DaonsTable; }}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

using EditingKeys = MainWindowFixture;

TEST_F(EditingKeys, StayWithTheFocusedField) {
    TMainForm& form = OpenWindowWithTestModel();
    ActivateWindow();
    form.EditDT->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return form.EditDT->hasFocus(); }));
    form.EditDT->setText("0.125");
    // Placing the cursor leaves no selection, so the selected text checked at the end comes from
    // the key press.
    form.EditDT->setCursorPosition(0);
    // As the X server types it: Ctrl+A carries the control character 1.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    QApplication::sendEvent(form.EditDT, &press);
    EXPECT_EQ(form.EditDT->selectedText(), "0.125");
}

}  // namespace
}  // namespace quendrel::testing
