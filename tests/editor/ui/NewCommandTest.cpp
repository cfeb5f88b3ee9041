// SPDX-License-Identifier: GPL-3.0-or-later
// File > New: the editor on the current model, and what the main window takes
// over when it closes with OK.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "editor/ui/EditorFixture.h"
#include "model/NumberText.h"

namespace quendrel::testing {
namespace {

// Runs File > New from a main window that shows the spiral with its counter at 17, and checks what
// Cancel, OK with a file name and OK without one leave behind. Each test queues a function in
// seam().modalActions that plays the user inside the modal run, then starts the command, which
// takes that function from the queue. SetUp records the file names, the label and the start file's
// content, so that the tests can tell a takeover from no change.
class NewCommand : public EditorFixture {
  protected:
    // The window starts on the spiral (no start file), with a counter running.
    void SetUp() override {
        EditorFixture::SetUp();
        Start();
        ASSERT_TRUE(seam().errors.empty());
        ASSERT_TRUE(SpiralMode);
        // Buttons off and a counter at 17 are the opposite of what OK gives (buttons on, counter
        // 0), so a step left out of the takeover shows.
        form().Go->setEnabled(false);
        form().Null00->setEnabled(false);
        StepNumber = 17;
        form().LTime->setText("17");
        TaonCount = kMaxTaons;
        PutPoint(1, 0, 0, 0);
        // Point 2 is the one the tests edit; it starts at x = 1, so the 4 or 1.5 typed later is a
        // visible change.
        PutPoint(2, 1, 0, 0);
        fileNameBefore_ = FileName;
        startFileNameBefore_ = StartFileName;
        fNameBefore_ = form().FName->text();
        startFileBefore_ = StartFileContent();
    }

    std::string fileNameBefore_, startFileNameBefore_, startFileBefore_;
    QString fNameBefore_;
};

TEST_F(NewCommand, CancelLeavesTheWindowAsItWasButKeepsStoredPoints) {
    seam().modalActions.push_back([](QDialog& modal) {
        auto& editor = static_cast<TEditDlg&>(modal);
        editor.SelectPoint(2);
        editor.EditX->setText("4");
        editor.Submit->click();
        editor.CancelBtn->click();
        return editor.result();
    });
    form().New1Click();

    EXPECT_TRUE(SpiralMode);
    EXPECT_FALSE(form().Go->isEnabled());
    EXPECT_FALSE(form().Null00->isEnabled());
    EXPECT_EQ(FileName, fileNameBefore_);
    EXPECT_EQ(StartFileName, startFileNameBefore_);
    EXPECT_EQ(StartFileContent(), startFileBefore_);
    EXPECT_EQ(form().FName->text(), fNameBefore_);
    EXPECT_EQ(StepNumber, 17);
    EXPECT_EQ(form().LTime->text(), "17");
    // Submit has already stored the 4 in PosX when Cancel is clicked, and Cancel does not bring
    // back the 1 from SetUp.
    EXPECT_EQ(PosX[2], 4);
}

TEST_F(NewCommand, OkTakesTheSavedModelOverInTheMainWindow) {
    const std::string target = files().File("new.var");
    seam().modalActions.push_back([&](QDialog& modal) {
        auto& editor = static_cast<TEditDlg&>(modal);
        editor.SelectPoint(2);
        editor.EditX->setText("1.5");
        editor.Submit->click();
        editor.EditDT->setText("0.125");
        // The answer has to be queued before OKBtn is clicked, because that click asks for the
        // file name.
        Choose(target);
        editor.OKBtn->click();
        return editor.result();
    });
    form().New1Click();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_FALSE(SpiralMode);
    EXPECT_TRUE(form().Go->isEnabled());
    EXPECT_TRUE(form().Null00->isEnabled());
    EXPECT_EQ(FileName, target);
    EXPECT_EQ(form().FName->text().toStdString(), target);
    EXPECT_EQ(StartFileContent(), target);
    EXPECT_EQ(StepNumber, 0);
    EXPECT_EQ(form().LTime->text(), "0");
    // 1.5 and 0.125 are exact in binary, so the values can be compared without a tolerance.
    EXPECT_EQ(ViewX[2], 1.5L);
    EXPECT_EQ(form().EditDT->text(), "0.125") << "the parameter panel shows the model";
    EXPECT_EQ(CellText(*form().DaonsTable, 1, 2), "1.5") << "the listing shows the model";
}

TEST_F(NewCommand, OkWithTheSaveCancelledStillLeavesTheSpiralAndResetsTheCounter) {
    TimeStep = 0.01L;
    seam().modalActions.push_back([&](QDialog& modal) {
        auto& editor = static_cast<TEditDlg&>(modal);
        editor.EditDT->setText("0.5");
        Choose(std::nullopt);
        editor.OKBtn->click();
        return editor.result();
    });
    form().New1Click();

    EXPECT_FALSE(SpiralMode);
    EXPECT_TRUE(form().Go->isEnabled());
    EXPECT_EQ(StepNumber, 0);
    EXPECT_EQ(form().LTime->text(), "0");
    // With the save cancelled, the 0.5 typed into EditDT does not reach the model, although the
    // window has left the spiral.
    EXPECT_EQ(TimeStep, 0.01L);
    EXPECT_EQ(FileName, fileNameBefore_);
    EXPECT_EQ(StartFileContent(), startFileBefore_);
}

TEST_F(NewCommand, IsTheF2CommandOfTheFileMenu) {
    EXPECT_EQ(form().New1->shortcut(), QKeySequence(Qt::Key_F2));
    seam().modalActions.push_back([](QDialog& modal) {
        modal.reject();
        return modal.result();
    });
    form().New1->trigger();
    // The entry leaves the queue only when a modal run takes it, so an empty queue shows that the
    // menu action got as far as the editor.
    EXPECT_TRUE(seam().modalActions.empty()) << "the editor was shown";
}

}  // namespace
}  // namespace quendrel::testing
