// SPDX-License-Identifier: GPL-3.0-or-later
// The Yes/No and Yes/No/Cancel questions and the information box.

#include <stdexcept>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "platform/Platform.h"
#include "support/ui/ModalScript.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::platform {
namespace {

using testing::SeamFixture;

// Runs the same question and information functions in two ways. Under the seam the answers are
// queued before the call, and the texts asked are read back from seam() afterwards. On screen the
// seam is removed, a real QMessageBox opens, and a callback registered beforehand notes what it
// shows and presses a button. The callback has to be registered first because the call does not
// return until the box is closed.
class ScriptedBoxes : public SeamFixture {};

TEST_F(ScriptedBoxes, AskYesNoRecordsEachQuestionAndGivesTheAnswersInOrder) {
    seam().yesNoAnswers = {true, false};
    EXPECT_TRUE(AskYesNo(nullptr, "Save the commentary?"));
    EXPECT_FALSE(AskYesNo(nullptr, "Really?"));
    EXPECT_EQ(seam().questions, (std::vector<std::string>{"Save the commentary?", "Really?"}));
    EXPECT_TRUE(seam().yesNoAnswers.empty());
}

// The question is recorded before the exception is thrown, and the fault is noted in the seam as
// well, so a test that lets the exception be caught on the way still has a trace of it.
TEST_F(ScriptedBoxes, AskYesNoWithoutAnAnswerQueuedFailsLoudly) {
    EXPECT_THROW(AskYesNo(nullptr, "Save?"), std::logic_error);
    EXPECT_EQ(seam().questions, std::vector<std::string>{"Save?"});
    EXPECT_EQ(seam().scriptFaults.size(), 1u);
    seam().scriptFaults.clear();  // expected here; the fixture would fail the test on it
}

TEST_F(ScriptedBoxes, AskYesNoCancelRecordsEachQuestionAndGivesTheAnswersInOrder) {
    // Not in the order of the buttons or of the question's name, so answers that ignored the queue
    // would not match.
    seam().yesNoCancelAnswers = {Reply::Cancel, Reply::Yes, Reply::No};
    EXPECT_EQ(AskYesNoCancel(nullptr, "One?"), Reply::Cancel);
    EXPECT_EQ(AskYesNoCancel(nullptr, "Two?"), Reply::Yes);
    EXPECT_EQ(AskYesNoCancel(nullptr, "Three?"), Reply::No);
    EXPECT_EQ(seam().questions, (std::vector<std::string>{"One?", "Two?", "Three?"}));
    EXPECT_TRUE(seam().yesNoAnswers.empty());
}

// The two kinds of question have separate queues. If this one took the waiting Yes, a test could
// pass with an answer meant for another question.
TEST_F(ScriptedBoxes, AskYesNoCancelWithoutAnAnswerQueuedFailsLoudly) {
    seam().yesNoAnswers = {true};  // a Yes/No answer does not answer this question
    EXPECT_THROW(AskYesNoCancel(nullptr, "Save?"), std::logic_error);
    EXPECT_EQ(seam().scriptFaults.size(), 1u);
    seam().scriptFaults.clear();
    // Leaves no unused answer behind when the fixture ends.
    seam().yesNoAnswers.clear();
}

TEST_F(ScriptedBoxes, ShowInformationRecordsTheTextAsItIs) {
    ShowInformation(nullptr, "Model saved");
    EXPECT_EQ(seam().informations, std::vector<std::string>{"Model saved"});
    EXPECT_TRUE(seam().errors.empty());
}

// On screen: caption "Quendrel", the buttons, and the button pressed decides.
struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

class BoxOnScreen : public ::testing::Test {
  protected:
    // This fixture is not a SeamFixture; with a seam in place the calls would be answered from its
    // queues and no box would open.
    void SetUp() override { RemoveTestSeam(); }

    // Must be called before the function that opens the box. What the box shows is copied to seen,
    // because the box itself need not exist once that function has returned.
    void PressWhenShown(QMessageBox::StandardButton button) {
        testing::WhenModalShows([this, button](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            // Read before the click, which ends the box.
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            // The box has no such button if it was opened with other ones, and the result is then
            // null.
            ASSERT_NE(box->button(button), nullptr);
            box->button(button)->click();
        });
    }

    BoxSeen seen;
};

TEST_F(BoxOnScreen, AskYesNoIsTrueForYes) {
    PressWhenShown(QMessageBox::Yes);
    EXPECT_TRUE(AskYesNo(nullptr, "Save the commentary?"));
    EXPECT_EQ(seen.title, QStringLiteral("Quendrel"));
    EXPECT_EQ(seen.text, QStringLiteral("Save the commentary?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST_F(BoxOnScreen, AskYesNoIsFalseForNo) {
    PressWhenShown(QMessageBox::No);
    EXPECT_FALSE(AskYesNo(nullptr, "Save the commentary?"));
}

struct ThreeWayCase {
    const char* name;
    QMessageBox::StandardButton pressed;
    Reply reply;
};

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second Test
// base beside the one from BoxOnScreen.
class ThreeWayBoxOnScreen : public BoxOnScreen,
                            public ::testing::WithParamInterface<ThreeWayCase> {};

TEST_P(ThreeWayBoxOnScreen, TheButtonPressedIsTheReply) {
    PressWhenShown(GetParam().pressed);
    EXPECT_EQ(AskYesNoCancel(nullptr, "The text was changed. Save now?"), GetParam().reply);
    EXPECT_EQ(seen.title, QStringLiteral("Quendrel"));
    EXPECT_EQ(seen.text, QStringLiteral("The text was changed. Save now?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// One case for each button, so two replies that were mixed up would show in two of them.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ThreeWayBoxOnScreen,
    ::testing::Values(ThreeWayCase{"Yes", QMessageBox::Yes, Reply::Yes},
                      ThreeWayCase{"No", QMessageBox::No, Reply::No},
                      ThreeWayCase{"Cancel", QMessageBox::Cancel, Reply::Cancel}),
    [](const ::testing::TestParamInfo<ThreeWayCase>& info) { return info.param.name; });

// Sends the key to the box itself rather than clicking. QMessageBox treats Esc as its Cancel
// button, and the caller must see Cancel and not No. sendEvent delivers at once, so the event can
// live on the stack.
TEST_F(BoxOnScreen, EscAnswersCancel) {
    testing::WhenModalShows([](QWidget& modal) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&modal, &escape);
    });
    EXPECT_EQ(AskYesNoCancel(nullptr, "Save?"), Reply::Cancel);
}

TEST_F(BoxOnScreen, ShowInformationHasOnlyOk) {
    PressWhenShown(QMessageBox::Ok);
    ShowInformation(nullptr, "Nothing to do");
    EXPECT_EQ(seen.title, QStringLiteral("Quendrel"));
    EXPECT_EQ(seen.text, QStringLiteral("Nothing to do"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    // The conversion gives both sides the same flags type for the comparison.
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

}  // namespace
}  // namespace quendrel::platform
