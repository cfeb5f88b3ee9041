// SPDX-License-Identifier: GPL-3.0-or-later
// Enter and Esc press Go in the main window as the default and cancel button
// of a dialog would.

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/ui/MainWindowFixture.h"

namespace quendrel::testing {
namespace {

// Fails the test, and stops the run, when a run starts while it lives.
class NoRunExpected {
  public:
    // The callback holds its own copy of the shared pointer, so the flag outlives this object. A
    // call that comes after the destructor reads false and returns before it touches form, which
    // may be gone by then.
    explicit NoRunExpected(TMainForm& form) : watching_(std::make_shared<bool>(true)) {
        MessageRounds::Each([watching = watching_, &form](int) {
            if (!*watching)
                return false;
            if (form.ActiveRunLoops > 0) {
                ADD_FAILURE() << "A run started";
                Stopped = true;
                return false;
            }
            return true;
        });
    }
    ~NoRunExpected() { *watching_ = false; }
    // A copy would share the flag, and its destructor would end the watch while the original still
    // lives.
    NoRunExpected(const NoRunExpected&) = delete;
    NoRunExpected& operator=(const NoRunExpected&) = delete;

  private:
    std::shared_ptr<bool> watching_;
};

class GoKeysTest : public MainWindowFixture {
  protected:
    TMainForm& OpenActiveWindow() {
        TMainForm& form = OpenWindowWithTestModel();
        ActivateWindow();
        return form;
    }

    // Presses a key on whatever has the focus now.
    static void PressOnFocus(Qt::Key key) { PressKey(QApplication::focusWidget(), key); }
};

TEST_F(GoKeysTest, EnterInTheTimeStepFieldTakesItOverAndStartsARunThatEscStops) {
    TMainForm& form = OpenActiveWindow();
    form.EditDT->setFocus();
    form.EditDT->setText("0.0005");
    // Must follow setText, which clears the modified flag of a QLineEdit.
    form.EditDT->setModified(true);  // as typed
    // Set up before the key press below, because the checks after that press already expect the
    // run to be over. Rounds below 2 only check the state; the next one sends the keys, so
    // StepNumber should end at 2.
    MessageRounds::Each([&](int round) {
        // 0.0005 has no exact binary form, so where long double is wider than double, a value
        // rounded through double can fail this exact comparison.
        EXPECT_EQ(TimeStep, 0.0005L);
        EXPECT_FALSE(Stopped);
        if (round < 2)
            return true;
        PressOnFocus(Qt::Key_Return);  // Enter does nothing while Go is the Cancel kind
        EXPECT_FALSE(Stopped);
        PressOnFocus(Qt::Key_Escape);
        EXPECT_TRUE(Stopped);
        return false;
    });
    PressKey(form.EditDT, Qt::Key_Return);

    EXPECT_EQ(StepNumber, 2);
    EXPECT_EQ(form.Go->text(), "Go");
}

TEST_F(GoKeysTest, KeypadEnterOnACheckBoxStartsARun) {
    TMainForm& form = OpenActiveWindow();
    ClickGoInStep(form, 1);
    PressKey(form.Cool, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(StepNumber, 1);
}

TEST_F(GoKeysTest, EscWhileStoppedDoesNothing) {
    TMainForm& form = OpenActiveWindow();
    NoRunExpected noRun(form);
    PressKey(form.EditDT, Qt::Key_Escape);
    EXPECT_TRUE(Stopped);
    EXPECT_EQ(form.Go->text(), "Go");
}

TEST_F(GoKeysTest, EnterStaysInTheCommentaryForItsLineBreaks) {
    TMainForm& form = OpenActiveWindow();
    NoRunExpected noRun(form);
    form.Comment->setFocus();
    form.Comment->setPlainText("one");
    // setPlainText leaves the cursor at the start, where Enter would give "\none" instead of
    // "one\n".
    form.Comment->moveCursor(QTextCursor::End);
    PressKey(form.Comment, Qt::Key_Return);
    EXPECT_EQ(form.Comment->toPlainText(), "one\n");
    EXPECT_EQ(StepNumber, 0);
}

TEST_F(GoKeysTest, EnterOnAnotherPushButtonLeavesGoAlone) {
    TMainForm& form = OpenActiveWindow();
    NoRunExpected noRun(form);
    auto* other = new QPushButton("Other", form.Panel1);
    other->show();
    other->setFocus();
    PressKey(other, Qt::Key_Return);
    EXPECT_EQ(StepNumber, 0);
    EXPECT_TRUE(Stopped);
    // Deleting the button also takes it out of the children of Panel1, so the panel won't delete
    // it again.
    delete other;
}

TEST_F(GoKeysTest, EnterLeavesADisabledGoAlone) {
    TMainForm& form = OpenActiveWindow();
    form.Spiral1Click();
    // With Go still enabled the key press would prove nothing about a disabled button, so the test
    // ends here in that case.
    ASSERT_FALSE(form.Go->isEnabled());
    NoRunExpected noRun(form);
    PressKey(form.EditDT, Qt::Key_Return);
    EXPECT_TRUE(Stopped);
}

TEST_F(GoKeysTest, EnterWithAModifierLeavesGoAlone) {
    TMainForm& form = OpenActiveWindow();
    NoRunExpected noRun(form);
    // The same key on the same field starts a run when pressed without Control, so the modifier
    // alone makes the difference.
    PressKey(form.EditDT, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(Stopped);
}

}  // namespace
}  // namespace quendrel::testing
