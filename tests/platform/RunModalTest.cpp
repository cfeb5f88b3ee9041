// SPDX-License-Identifier: GPL-3.0-or-later
// Modal runs of dialogs, scripted and on screen.

#include <stdexcept>

#include <gtest/gtest.h>
#include <QDialog>
#include <QTimer>

#include "platform/Platform.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::platform {
namespace {

using testing::SeamFixture;

// A dialog that, like the gravon editor, does its work when shown and painted.
class CountingDialog : public QDialog {
  public:
    int shows = 0;
    // A shown dialog may be painted more than once, so the tests ask for at least one.
    int paints = 0;

  protected:
    void showEvent(QShowEvent* event) override {
        ++shows;
        QDialog::showEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QDialog::paintEvent(event);
    }
};

class ScriptedModal : public SeamFixture {
  protected:
    CountingDialog dialog;
};

// The action stands for the user: it gets the dialog after it was shown and painted, and the
// number it returns becomes the result of the run.
TEST_F(ScriptedModal, RunsTheActionOnTheShownAndPaintedDialog) {
    bool visibleDuringAction = false;
    int paintsBeforeAction = 0;
    QDialog* actedOn = nullptr;
    seam().modalActions.push_back([&](QDialog& d) {
        actedOn = &d;
        visibleDuringAction = d.isVisible();
        // Taken inside the action, as a paint that came only afterwards would otherwise go
        // unnoticed.
        paintsBeforeAction = dialog.paints;
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(actedOn, &dialog);
    EXPECT_TRUE(visibleDuringAction);
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_GE(paintsBeforeAction, 1);
    EXPECT_FALSE(dialog.isVisible());
    // The action only returned a number and never closed the dialog, so the run itself has to hide
    // it and set its result.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// reject and accept already hide the dialog and set its result, and the run must keep that. Each
// run takes the next action, and the same dialog can be shown again.
TEST_F(ScriptedModal, ReturnsWhatTheActionDecidedEvenWhenItUsesTheDialogsOwnSlots) {
    seam().modalActions.push_back([](QDialog& d) {
        d.reject();
        return d.result();
    });
    seam().modalActions.push_back([](QDialog& d) {
        d.accept();
        return d.result();
    });
    EXPECT_EQ(RunModal(dialog), QDialog::Rejected);
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.shows, 2);
    EXPECT_TRUE(seam().modalActions.empty());
}

TEST_F(ScriptedModal, HidesTheDialogWhenTheActionThrows) {
    // The return type is written out because a body that only throws would be taken as returning
    // void.
    seam().modalActions.push_back([](QDialog&) -> int { throw std::runtime_error("boom"); });
    EXPECT_THROW(RunModal(dialog), std::runtime_error);
    EXPECT_FALSE(dialog.isVisible());
}

// The queue is looked at before the dialog is shown, so the show count stays 0.
TEST_F(ScriptedModal, WithoutAnActionQueuedFailsLoudlyAndShowsNothing) {
    EXPECT_THROW(RunModal(dialog), std::logic_error);
    EXPECT_EQ(dialog.shows, 0);
    EXPECT_EQ(seam().scriptFaults.size(), 1u);
    seam().scriptFaults.clear();  // expected here; the fixture would fail the test on it
}

TEST(ModalOnScreen, ReturnsTheResultTheDialogEndedWith) {
    // A plain test without the fixture, so it makes sure itself that no seam answers the run.
    RemoveTestSeam();
    CountingDialog dialog;
    // Fires once the event loop of the modal run is going. Calling accept directly would come
    // before the dialog was open and would not end the run.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.shows, 1);
}

}  // namespace
}  // namespace quendrel::platform
