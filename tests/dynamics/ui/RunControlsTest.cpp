// SPDX-License-Identifier: GPL-3.0-or-later
// Go/Stop with its two faces, the step counter, the velocity reset, a run
// ended by an error, a nested run and closing during a run.

#include <algorithm>
#include <filesystem>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "files/ModelFile.h"
#include "model/NumberText.h"
#include "support/ui/MainWindowFixture.h"
#include "widgets/CircleShape.h"
#include "widgets/GridCells.h"

namespace quendrel::testing {
namespace {

// Clicks the main window's Go, velocity reset and close, and checks the window's widgets against
// the global model. A click on Go returns only once the run it started has ended, so whatever must
// happen during a run is queued beforehand through MessageRounds or ClickGoInStep, and the lines
// after the click see the finished run. The two face helpers are used both from inside a step and
// after a run. StepNumber, Stopped and the position and velocity arrays are globals that the tests
// set and read directly.
const QColor kMaroon(128, 0, 0);

// Looks at the face and at Stopped, but not at ActiveRunLoops: after an error of the law this face
// stays although no loop is running any more.
void ExpectRunningFace(TMainForm& form) {
    EXPECT_EQ(form.Go->text(), "Stop");
    EXPECT_TRUE(form.GoIsCancelKind);
    EXPECT_EQ(form.ShapeRed->BrushColor(), QColor(255, 0, 0));
    EXPECT_EQ(form.ShapeLime->BrushColor(), QColor(0, 128, 0));
    EXPECT_FALSE(form.Images->menuAction()->isEnabled());
    EXPECT_FALSE(form.Null00->isEnabled());
    EXPECT_FALSE(Stopped);
}

// Holds as soon as the stopping click has returned, even inside a step whose loop has not yet
// ended, so it leaves ActiveRunLoops out. The lamps trade brightness: red falls from 255 to 128
// and green rises from 128 to 255.
void ExpectStoppedFace(TMainForm& form) {
    EXPECT_EQ(form.Go->text(), "Go");
    EXPECT_FALSE(form.GoIsCancelKind);
    EXPECT_EQ(form.ShapeRed->BrushColor(), kMaroon);
    EXPECT_EQ(form.ShapeLime->BrushColor(), QColor(0, 255, 0));
    EXPECT_TRUE(form.Images->menuAction()->isEnabled());
    EXPECT_TRUE(form.Null00->isEnabled());
    EXPECT_TRUE(Stopped);
}

// The caption's colour when enabled; disabled, the style's grey shows.
QColor CaptionColor(const QWidget& button) {
    return button.palette().color(QPalette::Active, QPalette::ButtonText);
}

using RunControlsTest = MainWindowFixture;

TEST_F(RunControlsTest, GoRunsUntilTheNextClickAndShowsWhetherItRuns) {
    TMainForm& form = OpenWindowWithTestModel();
    ExpectStoppedFace(form);
    // A caption left by an earlier velocity reset; the run must have put "0" back by its first
    // round.
    form.Null00->setText("Yes Null");
    const Extended startX = PosX[1];
    int runningRounds = 0;
    MessageRounds::Each([&](int round) {
        ExpectRunningFace(form);
        EXPECT_EQ(form.Null00->text(), "0");
        EXPECT_EQ(CaptionColor(*form.Null00), kMaroon);
        // Messages are processed once per step, after the counter has gone up, so round 1 sees 1
        // and round 3 sees 3.
        EXPECT_EQ(StepNumber, round);
        ++runningRounds;
        if (round < 3)
            return true;
        // The face changes within this click, while the loop is still on the stack. The loop then
        // ends without another step, which keeps StepNumber at 3.
        form.Go->click();
        ExpectStoppedFace(form);
        return false;
    });
    form.Go->click();

    EXPECT_EQ(runningRounds, 3);
    EXPECT_EQ(StepNumber, 3);
    EXPECT_EQ(form.ActiveRunLoops, 0);
    ExpectStoppedFace(form);
    EXPECT_EQ(form.Null00->text(), "0");
    EXPECT_NE(PosX[1], startX);
    EXPECT_TRUE(seam().errors.empty());
}

TEST_F(RunControlsTest, StepNumberCountsOnAcrossRuns) {
    TMainForm& form = OpenWindowWithTestModel();
    // A value no run of this test produced: one step must give 42 and two more 44, so a run that
    // restarted the counter would fail.
    StepNumber = 41;
    ClickGoInStep(form, 1);
    form.Go->click();
    EXPECT_EQ(StepNumber, 42);
    ClickGoInStep(form, 2);
    form.Go->click();
    EXPECT_EQ(StepNumber, 44);
}

// While it shows the time, LTime follows the run a frame at a time: between
// two steps it shows a step already completed, and the last step as soon as
// the run ends. While it does not, LTime keeps its caption during the run and
// shows the step reached once the run ends.
TEST_F(RunControlsTest, DoubleClickOnTheTimeSwitchesTheStepDisplay) {
    TMainForm& form = OpenWindowWithTestModel();
    int shownDuringTheRun = -1;
    MessageRounds::Each([&](int round) {
        if (round < 2)
            return true;
        // Two steps are complete here, yet the label must still read 0, because ShowTime is off.
        shownDuringTheRun = form.LTime->text().toInt();
        form.Go->click();
        return false;
    });
    form.Go->click();
    EXPECT_EQ(shownDuringTheRun, 0) << "the caption is kept during the run";
    EXPECT_EQ(form.LTime->text(), "2") << "the step reached, once it ends";

    DoubleClick(form.LTime);
    EXPECT_TRUE(form.ShowTime);
    int shownBefore = 0;
    MessageRounds::Each([&](int round) {
        const int shown = form.LTime->text().toInt();
        // The counter stood at 2 before this run, so round 1 allows at most 3 and round 2 at most
        // 4. The label may lag behind by a frame, hence bounds instead of an exact value.
        EXPECT_LE(shown, 2 + round) << "ahead of the completed steps";
        EXPECT_GE(shown, shownBefore) << "went back";
        shownBefore = shown;
        if (round < 2)
            return true;
        form.Go->click();
        return false;
    });
    form.Go->click();
    EXPECT_EQ(form.LTime->text(), "4");

    DoubleClick(form.LTime);
    EXPECT_FALSE(form.ShowTime);
    ClickGoInStep(form, 1);
    form.Go->click();
    EXPECT_EQ(StepNumber, 5);
    EXPECT_EQ(form.LTime->text(), "5");
}

TEST_F(RunControlsTest, ShowListingTickedDuringARunShowsTheRunsLastStepWhenItEnds) {
    TMainForm& form = OpenWindowWithTestModel();
    const QString loaded = CellText(*form.DaonsTable, 1, 1);
    MessageRounds::Each([&](int round) {
        if (round == 1) {
            EXPECT_EQ(CellText(*form.DaonsTable, 1, 1), loaded) << "not ticked yet";
            // Ticked inside the first step, so the listing is switched on while the run's loop is
            // already going.
            form.ShowList->setChecked(true);
            return true;
        }
        if (round < 3)
            return true;
        form.Go->click();
        return false;
    });
    form.Go->click();
    EXPECT_EQ(StepNumber, 3);
    // Compared with PosX[1] as it stands after step 3, so a listing left at an earlier step fails.
    // The check after it makes sure that the point has moved at all since loading.
    EXPECT_EQ(CellText(*form.DaonsTable, 1, 1), QString::fromStdString(FormatGeneral(PosX[1])));
    EXPECT_NE(CellText(*form.DaonsTable, 1, 1), loaded);
}

// --- The velocity reset ------------------------------------------------------

class VelocityResetTest : public MainWindowFixture {
  protected:
    // Velocities everywhere: in a moving gravon, a held slot and an absent one.
    void SetVelocities() {
        for (int i : {1, 30, 60}) {
            // Both the present and the New arrays are filled, since the reset has to clear both.
            // The values are exact in binary, so tests can compare them with EXPECT_EQ.
            VelX[i] = NewVelX[i] = 0.5L;
            VelY[i] = NewVelY[i] = -0.25L;
            VelZ[i] = NewVelZ[i] = 2;
        }
        // Clearing the flag makes slot 30 the absent one; slots 1 and 60 keep the flags of the
        // loaded model.
        IsGravon[30] = 0;
    }

    // Goes through the slots without looking at IsGravon, so a reset that passed over held or
    // absent points would fail here.
    static void ExpectAllVelocitiesZero() {
        for (int i = 1; i <= 60; ++i) {
            for (const auto* velocities : {&VelX, &VelY, &VelZ, &NewVelX, &NewVelY, &NewVelZ})
                EXPECT_EQ((*velocities)[i], 0) << "slot " << i;
        }
    }

    // Counts the entries directly in the test's folder; a subfolder counts as one and is not
    // entered.
    std::size_t FilesInFolder() const {
        const auto entries = std::filesystem::directory_iterator(files().path());
        return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
    }
};

TEST_F(VelocityResetTest, SavesTheModelAtRestUnderTheChosenName) {
    TMainForm& form = OpenWindowWithTestModel();
    SetVelocities();
    // Makes the listing show velocities, so that its cell for point 1 can be checked for "0" after
    // the reset.
    form.ListVelocities = true;
    const std::string chosen = files().File("rest.var");
    // Must be queued before the click, because the save dialog is answered while the click is
    // being handled.
    seam().fileDialogAnswers.push_back(chosen);

    form.Null00->click();

    EXPECT_TRUE(seam().errors.empty());
    ExpectAllVelocitiesZero();
    EXPECT_EQ(form.Null00->text(), "Yes Null");
    EXPECT_EQ(CaptionColor(*form.Null00), kMaroon);
    EXPECT_EQ(CellText(*form.DaonsTable, 1, 1), "0");
    EXPECT_EQ(FileName, chosen);
    EXPECT_EQ(form.FName->text().toStdString(), chosen);
    EXPECT_EQ(StartFileName, chosen);
    EXPECT_EQ(ReadWholeFile(StartFilePath()), chosen);
    // Packs the globals again after the reset, so the file is compared with the model at rest. The
    // size is asserted before the bytes because std::equal runs for the length of the file and
    // would read past ModelRecord if the file were longer.
    PackModelRecord();
    const std::string written = ReadWholeFile(chosen);
    ASSERT_EQ(written.size(), kModelRecordSize);
    // The cast matters where char is signed: a byte 0xFF would arrive as -1 and differ from 255.
    EXPECT_TRUE(
        std::equal(written.begin(), written.end(), ModelRecord.begin(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

TEST_F(VelocityResetTest, CancelledSaveKeepsTheVelocitiesZeroAndWritesNothing) {
    TMainForm& form = OpenWindowWithTestModel();
    SetVelocities();
    // An empty answer is a cancelled dialog. Cancelling does not bring the old velocities back; it
    // only leaves the file names and the folder as they were.
    seam().fileDialogAnswers.push_back(std::nullopt);
    const std::size_t filesBefore = FilesInFolder();

    form.Null00->click();

    ExpectAllVelocitiesZero();
    EXPECT_EQ(form.Null00->text(), "Yes Null");
    EXPECT_EQ(FileName, modelFile());
    EXPECT_EQ(FilesInFolder(), filesBefore);
    EXPECT_EQ(ReadWholeFile(StartFilePath()), modelFile());
}

TEST_F(VelocityResetTest, DoesNothingWithTheSpiralShown) {
    TMainForm& form = OpenWindowWithTestModel();
    SetVelocities();
    form.Spiral1Click();
    form.Null00Click();  // the seam has no dialog answer: a dialog would fail the test
    EXPECT_EQ(VelX[1], 0.5L);
    EXPECT_EQ(NewVelZ[60], 2);
    EXPECT_EQ(form.Null00->text(), "0");
}

TEST_F(VelocityResetTest, DoesNothingDuringARun) {
    TMainForm& form = OpenWindowWithTestModel();
    SetVelocities();
    MessageRounds::Each([&](int) {
        // Calls the handler directly: the button is disabled during a run, so click() would do
        // nothing and the handler's own check would go untested.
        form.Null00Click();
        EXPECT_EQ(VelX[60], 0.5L);  // a held slot keeps its velocity in the run
        EXPECT_EQ(form.Null00->text(), "0");
        form.Go->click();
        return false;
    });
    form.Go->click();
    EXPECT_EQ(StepNumber, 1);
}

// --- Errors, nesting, closing -------------------------------------------------

// Two moving gravons at one place: the law divides by their zero distance.
void PutPointTwoOnPointOne() {
    PosX[2] = NewPosX[2] = PosX[1];
    PosY[2] = NewPosY[2] = PosY[1];
    PosZ[2] = NewPosZ[2] = PosZ[1];
    IsGravon[1] = IsGravon[2] = 1;
}

// The error leaves the loop without the stop transition: ActiveRunLoops is back at 0, but Stopped
// is still false and Go still reads "Stop". The failed step is not counted.
TEST_F(RunControlsTest, AnErrorOfTheLawEndsTheRunWithTheRunningFaceKept) {
    TMainForm& form = OpenWindowWithTestModel();
    PutPointTwoOnPointOne();

    form.Go->click();

    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(seam().errors[0], "Floating point division by zero.");
    ExpectRunningFace(form);
    EXPECT_EQ(form.ActiveRunLoops, 0);
    EXPECT_EQ(StepNumber, 0);

    form.Go->click();  // the stop transition, and no new run
    ExpectStoppedFace(form);
    EXPECT_EQ(StepNumber, 0);
    EXPECT_EQ(seam().errors.size(), 1u);
}

// Rounds 1 and 2 belong to the outer run. The second click in round 2 starts an inner run, whose
// steps deliver rounds 3 to 5, since the next round was queued before the action ran. That gives
// two loops at once and 2 + 3 = 5 steps.
TEST_F(RunControlsTest, AGoClickedDuringAStoppedStepRunsNestedAndEndsBothRuns) {
    TMainForm& form = OpenWindowWithTestModel();
    int mostRunLoops = 0;
    MessageRounds::Each([&](int round) {
        mostRunLoops = std::max(mostRunLoops, form.ActiveRunLoops);
        if (round == 2) {
            form.Go->click();  // stop
            form.Go->click();  // and go again, inside the step of the first run
            // Reached only after the inner run has ended, so round 5 has already been handled when
            // this line runs.
            EXPECT_EQ(StepNumber, 5);
            return false;
        }
        if (round == 5) {
            // Both loops go by the same Stopped, so this one click ends the inner run and then the
            // outer one.
            form.Go->click();
            return false;
        }
        return true;
    });
    form.Go->click();

    EXPECT_EQ(mostRunLoops, 2);
    EXPECT_EQ(StepNumber, 5);  // the outer run ends without counting again
    EXPECT_EQ(form.ActiveRunLoops, 0);
    ExpectStoppedFace(form);
}

TEST_F(RunControlsTest, ClosingDuringARunStopsItAndClosesOnceTheLoopHasReturned) {
    TMainForm& form = OpenWindowWithTestModel();
    MessageRounds::Each([&](int round) {
        if (round < 2)
            return true;
        // With a loop on the stack the close is refused, but it stops the run and is remembered in
        // CloseAfterRun.
        EXPECT_FALSE(form.close());
        ExpectStoppedFace(form);
        EXPECT_TRUE(form.isVisible());
        return false;
    });
    form.Go->click();

    EXPECT_EQ(StepNumber, 2);
    EXPECT_TRUE(Stopped);
    // The postponed close arrives as a later event, so the window disappears only once events are
    // processed after the run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.CloseAfterRun);
}

// Start-up that stopped at a model shorter than one record leaves the program
// stopped: the first click on Go starts a run.
TEST_F(RunControlsTest, AfterAStartUpStoppedByAShortModelTheFirstGoStartsARun) {
    const std::string shortModel = files().File("Short.var");
    WriteWholeFile(shortModel, std::string(100, '\0'));
    LayOutStartFile(shortModel);
    TMainForm& form = OpenWindow();
    ASSERT_EQ(seam().errors, std::vector<std::string>{"Read beyond end of file."});
    // A click on a disabled button does nothing, so without this check a failure would only show
    // up as a wrong StepNumber.
    ASSERT_TRUE(form.Go->isEnabled());
    ClickGoInStep(form, 3);
    form.Go->click();
    EXPECT_EQ(StepNumber, 3);
    EXPECT_TRUE(Stopped);
    ExpectStoppedFace(form);
}

TEST_F(RunControlsTest, ClosingWithoutARunClosesAtOnce) {
    TMainForm& form = OpenWindowWithTestModel();
    PutPointTwoOnPointOne();
    form.Go->click();  // ends by the error: running face, but no loop
    ASSERT_FALSE(Stopped);
    // Accepted at once although the face still says running: what holds a close back is an active
    // loop, not Stopped or the caption.
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace quendrel::testing
