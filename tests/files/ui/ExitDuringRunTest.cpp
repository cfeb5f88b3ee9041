// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window during a run with the commentary changed: the run is
// stopped first, and the question comes once the run loop has returned.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "support/ui/MainWindowFixture.h"

namespace quendrel::testing {
namespace {

using platform::Reply;

// Uses a MessageRounds hook to close the window from inside the run that Go's click starts, then
// checks the outcome after the click has returned. The answer is queued before the run, so it is
// ready whenever the question comes, and each case says whether the window ends up closed.
struct RunExitCase {
    const char* name;
    Reply reply;
    bool ends;
};

class ExitDuringRun : public MainWindowFixture,
                      public ::testing::WithParamInterface<RunExitCase> {};

TEST_P(ExitDuringRun, StopsTheRunThenAsks) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Comment->setPlainText("written while it ran");
    seam().yesNoCancelAnswers.push_back(GetParam().reply);
    MessageRounds::Each([&](int round) {
        if (round < 2)
            return true;
        // QWidget::close returns false when the window refuses to close, which is expected for
        // either answer, as nothing has been asked yet.
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(seam().questions.empty()) << "asked while the run was still going";
        return false;
    });
    form.Go->click();

    EXPECT_EQ(StepNumber, 2);
    EXPECT_TRUE(Stopped);
    // The close put off by the run gets its turn here, so the question and the window's visibility
    // are checked only afterwards.
    QCoreApplication::processEvents();
    EXPECT_EQ(seam().questions, std::vector<std::string>{"The text was changed. Save now?"});
    EXPECT_EQ(form.isVisible(), !GetParam().ends);
    EXPECT_FALSE(form.CloseAfterRun);
    EXPECT_EQ(form.ActiveRunLoops, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitDuringRun,
                         ::testing::Values(RunExitCase{"CancelKeepsItOpen", Reply::Cancel, false},
                                           RunExitCase{"NoEndsIt", Reply::No, true}),
                         [](const ::testing::TestParamInfo<RunExitCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace quendrel::testing
