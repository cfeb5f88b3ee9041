// SPDX-License-Identifier: GPL-3.0-or-later
// View > History: showing earlier steps in the main window, continuing from
// one of them, and writing the history as a movie in both forms.

#include "history/ui/HistoryWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QUndoStack>

#include "dynamics/Energy.h"
#include "dynamics/EnergySeries.h"
#include "dynamics/Integration.h"
#include "dynamics/ui/EnergyWindow.h"
#include "files/ListingExport.h"
#include "history/ui/HistorySettings.h"
#include "history/ui/ModelUndo.h"
#include "history/ui/MovieExport.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "model/NumberText.h"
#include "support/ScopedEnvironment.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/MenuText.h"
#include "view/ui/PointPicking.h"
#include "widgets/PictureView.h"

namespace quendrel {
namespace {

// Drives the main window and its History window through their own controls and checks the
// pictures, labels, files and model state that result. A test opens the window with the test
// model, usually records a run of 30 steps, then shows an earlier step, continues from it or
// exports a movie. The fixture keeps the states and energy totals the run passed through, indexed
// by position, as the reference for past steps. Dialogs and message boxes go through seam(), which
// needs its answers before the click that asks for them. Exports advance with the event loop, so a
// test must process events to see one finish.
constexpr int kSteps = 30;

class HistoryWindowTest : public testing::MainWindowFixture {
  protected:
    // Runs kSteps steps, keeping the state after each and the energy
    // cooling and warming had moved by then.
    void RunKeepingStates() {
        // The state before the first step goes to index 0, so that states[n] is the model after n
        // steps.
        states.push_back(ModelState::Capture());
        moved.push_back(EnergyMoved);
        // Installed before the click on Go, because that click returns only when the run is over.
        // Each round comes after a completed step.
        testing::MessageRounds::Each([this](int round) {
            states.push_back(ModelState::Capture());
            moved.push_back(EnergyMoved);
            if (round < kSteps)
                return true;
            // A second click on Go stops the run. At round 30 this leaves the starting state and
            // 30 more, the 31 checked below.
            form().Go->click();
            return false;
        });
        form().Go->click();
        ASSERT_EQ(states.size(), kSteps + 1u);
    }

    HistoryWindow& Window() {
        // Relies on History being the last entry of the View menu; an entry added after it would
        // be triggered instead.
        form().View1->actions().back()->trigger();
        return form().Undo->Window();
    }

    // "Export Movie..." with file as the dialog's answer; the export under way,
    // or nullptr when none started.
    MovieExport* ExportMovie(HistoryWindow& window, const std::optional<std::string>& file) {
        // The answer is queued first because the click asks for the file name before it returns.
        seam().fileDialogAnswers.push_back(file);
        window.MovieButton->click();
        // An answer left over would mean that the dialog never asked, and the next dialog would
        // take it.
        EXPECT_TRUE(seam().fileDialogAnswers.empty());
        return form().Movie;
    }

    std::vector<ModelState> states;
    std::vector<EnergyTransfers> moved;
};

TEST_F(HistoryWindowTest, ShowsAnEarlierStepWithGoDisabledAndTheCurrentOneAgainOnClosing) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    const ModelState current = ModelState::Capture();
    // A copy of its own, since the picture is drawn anew when another step is shown.
    const QImage currentPicture = form.PictureImage().copy();
    HistoryWindow& window = Window();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.Slider->maximum(), kSteps);
    EXPECT_EQ(window.Slider->value(), kSteps);

    window.Slider->setValue(7);

    EXPECT_FALSE(form.Go->isEnabled());
    EXPECT_EQ(form.LTime->text(), "7");
    EXPECT_NE(form.PictureImage(), currentPicture);
    // Showing a past step leaves the present model in the globals; only what the window displays
    // changes.
    EXPECT_EQ(FirstDifference(ModelState::Capture(), current), "");

    window.close();
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_EQ(form.PictureImage(), currentPicture);
    EXPECT_EQ(form.LTime->text(), QString::number(kSteps));
}

// While a run goes on, the slider's range follows the run a frame at a time,
// never beyond the steps the history holds.
TEST_F(HistoryWindowTest, TheSliderFollowsARunWhileItGoesOn) {
    TMainForm& form = OpenWindowWithTestModel();
    HistoryWindow& window = Window();
    int seenDuringRun = 0;
    testing::MessageRounds::Each([&](int round) {
        const int maximum = window.Slider->maximum();
        // The range may lag behind the run, as it is updated a frame at a time, so during the run
        // only the upper limit can be checked. The exact value is checked after the end.
        EXPECT_LE(maximum, round) << "beyond the completed steps";
        seenDuringRun = std::max(seenDuringRun, maximum);
        // A run much longer than kSteps gives the slider time to be updated while steps are still
        // being made.
        if (round < 300)
            return true;
        form.Go->click();
        return false;
    });
    form.Go->click();
    EXPECT_GT(seenDuringRun, 0) << "the range grew only at the run's end";
    EXPECT_EQ(window.Slider->maximum(), 300);
    EXPECT_EQ(window.Slider->value(), 300);
}

// A history that began at step 1000: the box beside the slider takes a
// typed step, and From and To count steps as the label does.
TEST_F(HistoryWindowTest, ATypedStepIsShownAndTheMovieRangeIsInSteps) {
    TMainForm& form = OpenWindowWithTestModel();
    // Set before the history begins, because the history takes the number of its position 0 from
    // the model. Position 7 is then step 1007, which is why the slider and the box show different
    // numbers below.
    StepNumber = 1000;
    form.Undo->BeginHistory();
    RunKeepingStates();
    HistoryWindow& window = Window();
    EXPECT_EQ(window.StepBox->minimum(), 1000);
    EXPECT_EQ(window.StepBox->maximum(), 1000 + kSteps);
    EXPECT_EQ(window.StepBox->value(), 1000 + kSteps);
    EXPECT_FALSE(window.StepBox->keyboardTracking()) << "taken with Enter, not digit by digit";

    window.StepBox->setValue(1007);

    EXPECT_EQ(window.Slider->value(), 7);
    EXPECT_EQ(form.LTime->text(), "1007");
    EXPECT_TRUE(window.StepLabel->text().startsWith("Step 1007 "));
    EXPECT_FALSE(form.Go->isEnabled()) << "a past step is shown";
    window.Slider->setValue(12);
    EXPECT_EQ(window.StepBox->value(), 1012) << "the box follows the slider";

    for (QSpinBox* box : {window.From, window.To}) {
        EXPECT_EQ(box->minimum(), 1000);
        EXPECT_EQ(box->maximum(), 1000 + kSteps);
    }
    EXPECT_EQ(window.To->value(), 1000 + kSteps);
}

// Typed as a user types it: Enter shows the step and presses no button.
TEST_F(HistoryWindowTest, EnterInTheStepBoxShowsTheStepAndContinuesFromNothing) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    window.StepBox->setFocus();
    // The typed digits replace the selected 30; without the selection they would be added to it.
    window.StepBox->selectAll();
    for (const char digit : {'1', '5'}) {
        // Qt's key codes for the digits are consecutive, so '5' gives Qt::Key_5. The text must be
        // passed as well, because the line editor inserts the event's text and not its key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier,
                        QString(QChar(digit)));
        QApplication::sendEvent(window.StepBox, &press);
    }
    EXPECT_EQ(window.Slider->value(), kSteps) << "nothing shown while typing";
    testing::PressKey(window.StepBox, Qt::Key_Return);
    EXPECT_EQ(window.Slider->value(), 15);
    EXPECT_EQ(form.LTime->text(), "15");
    // Return in a dialog can also press its default button. Had it pressed Continue, the history
    // would have been cut at 15.
    EXPECT_EQ(form.Undo->History().LastPosition(), kSteps) << "not continued from 15";
    EXPECT_TRUE(window.isVisible());
}

// F4 opens the window beside the main window, off its picture.
TEST_F(HistoryWindowTest, F4OpensItOffThePicture) {
    TMainForm& form = OpenWindowWithTestModel();
    QAction* history = form.View1->actions().back();
    EXPECT_EQ(history->shortcut(), QKeySequence(Qt::Key_F4));
    history->trigger();
    HistoryWindow& window = form.Undo->Window();
    ASSERT_TRUE(window.isVisible());
    // Mapped to screen coordinates, the ones frameGeometry uses; the frame counts too, so a title
    // bar over the picture would fail.
    const QRect picture(form.Picture->mapToGlobal(QPoint(0, 0)), form.Picture->size());
    EXPECT_FALSE(window.frameGeometry().intersects(picture));
    EXPECT_TRUE(form.screen()->availableGeometry().contains(window.frameGeometry()));
}

TEST_F(HistoryWindowTest, ContinueFromHereMakesTheStepCurrentAsOneUndoableEntry) {
    OpenWindowWithTestModel();
    RunKeepingStates();
    const ModelState current = ModelState::Capture();
    HistoryWindow& window = Window();
    window.Slider->setValue(11);

    window.ContinueButton->click();

    // Compared with the state captured during the run itself, so the replayed step has to match
    // what the run really had.
    EXPECT_EQ(FirstDifference(ModelState::Capture(), states[11]), "");
    EXPECT_EQ(form().Undo->History().LastPosition(), 11);
    EXPECT_TRUE(form().Go->isEnabled());
    EXPECT_EQ(testing::MenuText(form().Undo->UndoAction()), "Undo Continue from step 11");
    // A single undo must bring back both the model and the steps cut off, as they belong to one
    // command.
    form().Undo->UndoAction()->trigger();
    EXPECT_EQ(FirstDifference(ModelState::Capture(), current), "");
}

// Waits for a movie export to end; its frames and whether it went well.
struct MovieOutcome {
    bool ok = false;
    int frames = 0;
    FrameSize size{};
    // True when the frames went to ffmpeg as one video, false when they were written as numbered
    // PNG files.
    bool throughEncoder = false;
};

MovieOutcome WaitForMovie(MovieExport* movie) {
    if (movie == nullptr) {
        // The outcome returned here has ok false, so a caller that asserts ok stops at once
        // instead of reading files that were never written.
        ADD_FAILURE() << "no movie export started";
        return {};
    }
    // Shared with the handler, because the connection stays after this function returns. If the
    // wait times out and the movie ends later, a reference to a local variable would no longer be
    // valid.
    auto outcome = std::make_shared<std::optional<MovieOutcome>>();
    // The figures are read while finished is being delivered, when the movie is sure to exist; the
    // caller gets copies and need not touch the export again.
    QObject::connect(movie, &MovieExport::finished, [movie, outcome](bool ok, const QString&) {
        *outcome = MovieOutcome{ok, movie->FramesWritten(), movie->Size(), movie->ThroughEncoder()};
    });
    QElapsedTimer clock;
    clock.start();
    // The export advances only while events are processed, so the wait pumps them in slices of at
    // most 10 ms instead of sleeping.
    while (!outcome->has_value() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(outcome->has_value()) << "the movie did not end within two minutes";
    return outcome->value_or(MovieOutcome{});
}

// The number of frames and the size of a video, from ffprobe.
std::string ProbeVideo(const std::string& file) {
    QProcess probe;
    // ffprobe prints the fields in its own order, not in the order asked for, so width and height
    // come before the frame count. A video of 704 by 432 with seven frames gives "704,432,7".
    // Counting the frames means decoding the whole stream, hence the long wait below.
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0",
                            "-show_entries", "stream=nb_read_frames,width,height", "-of", "csv=p=0",
                            QString::fromStdString(file)});
    probe.waitForFinished(60000);
    // If ffprobe cannot be started the output is empty and the caller's comparison fails.
    return probe.readAllStandardOutput().trimmed().toStdString();
}

TEST_F(HistoryWindowTest, AMovieOfTheLatticeIsWrittenThroughFfmpeg) {
    if (MovieExport::EncoderProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    TMainForm& form = OpenWindowWithTestModel();
    form.resize(703, 431);  // an odd width of the picture is padded
    RunKeepingStates();
    HistoryWindow& window = Window();
    window.Every->setValue(5);
    const std::string file = files().File("lattice.mp4");

    const MovieOutcome outcome = WaitForMovie(ExportMovie(window, file));

    ASSERT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.throughEncoder);
    EXPECT_EQ(outcome.frames, 7);  // steps 0, 5, ..., 30
    EXPECT_EQ(outcome.size.width % 2, 0);
    EXPECT_EQ(outcome.size.height % 2, 0);
    // The file itself is measured, so the export's own figures are checked against what a reader
    // of the video finds.
    EXPECT_EQ(ProbeVideo(file), std::to_string(outcome.size.width) + "," +
                                    std::to_string(outcome.size.height) + ",7");
    EXPECT_TRUE(form.Go->isEnabled());
}

// PATH without ffmpeg for the life of the object.
class ScopedEmptyPath {
  private:
    // Declared before path_, which is built from its path. Destruction goes the other way round,
    // so PATH is put back before the folder is removed.
    testing::TempFolder empty_;
    testing::ScopedEnvironment path_{"PATH", empty_.path().string()};
};

TEST_F(HistoryWindowTest, WithoutFfmpegTheFramesAreNumberedPngFiles) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    window.Every->setValue(10);
    const ScopedEmptyPath noEncoder;
    // Checks that the search for the encoder follows the changed PATH; an ffmpeg found earlier and
    // remembered would send the frames to a video instead.
    ASSERT_TRUE(MovieExport::EncoderProgram().isEmpty());

    const MovieOutcome outcome = WaitForMovie(ExportMovie(window, files().File("lattice.mp4")));

    ASSERT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.throughEncoder);
    EXPECT_EQ(outcome.frames, 4);  // steps 0, 10, 20, 30
    // The movie's name without its ending becomes the stem, and the numbers start at 1 with six
    // digits. The five zeros written here suit one-digit numbers only.
    for (int k = 1; k <= 4; ++k) {
        const QImage frame(
            QString::fromStdString(files().File("lattice_00000" + std::to_string(k) + ".png")));
        ASSERT_FALSE(frame.isNull()) << k;
        EXPECT_EQ(frame.width(), outcome.size.width);
        EXPECT_EQ(frame.height(), outcome.size.height);
    }
    EXPECT_FALSE(std::filesystem::exists(files().File("lattice_000005.png")));
    // The last frame is the picture the window shows now.
    const QImage last(QString::fromStdString(files().File("lattice_000004.png")));
    // A frame can be larger than the picture because of padding, so only the picture's part is
    // compared. Both sides are converted because QImage treats images of different formats as
    // unequal.
    EXPECT_EQ(last.copy(0, 0, form.PictureImage().width(), form.PictureImage().height())
                  .convertToFormat(QImage::Format_RGB32),
              form.PictureImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(HistoryWindowTest, ARangeOfTheHistoryGivesThePicturesTheWindowShowedAtThoseSteps) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    window.Slider->setValue(7);
    // Taken from the window while step 7 is shown, as the reference for the movie's second frame.
    const QImage seventh = form.PictureImage().copy();
    // Back to the present before the export, so the frame for step 7 has to come from the history
    // and not from what the window happens to show.
    window.Slider->setValue(kSteps);
    window.From->setValue(3);
    window.To->setValue(12);
    // From 3 in strides of 4 gives 3, 7 and 11. The next would be 15, beyond 12, and the end of
    // the range itself gets no frame because no stride lands on it.
    window.Every->setValue(4);
    const ScopedEmptyPath noEncoder;

    const MovieOutcome outcome = WaitForMovie(ExportMovie(window, files().File("part.mp4")));

    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.frames, 3);  // steps 3, 7, 11
    EXPECT_FALSE(std::filesystem::exists(files().File("part_000004.png")));
    // The second frame is step 3 + 4 = 7, the one kept above.
    const QImage frame(QString::fromStdString(files().File("part_000002.png")));
    EXPECT_EQ(
        frame.copy(0, 0, seventh.width(), seventh.height()).convertToFormat(QImage::Format_RGB32),
        seventh.convertToFormat(QImage::Format_RGB32));
}

TEST_F(HistoryWindowTest, CancelEndsTheMovieAndGoIsEnabledAgain) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    MovieExport* movie = ExportMovie(window, files().File("stop.mp4"));
    ASSERT_NE(movie, nullptr);
    EXPECT_FALSE(form.Go->isEnabled());
    auto* progress = form.findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    // Starts as true, so that false afterwards proves that finished was delivered and reported a
    // failure.
    bool ok = true;
    QObject::connect(movie, &MovieExport::finished,
                     [&ok](bool done, const QString&) { ok = done; });

    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    // The checks follow without processing events, so the export has to end within this click.
    cancel->click();

    EXPECT_FALSE(ok);
    EXPECT_TRUE(form.Go->isEnabled());
}

TEST_F(HistoryWindowTest, CancellingTheMovieDialogWritesNothing) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();

    // An empty optional stands for a dialog closed without choosing a file.
    EXPECT_EQ(ExportMovie(window, std::nullopt), nullptr);

    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_EQ(form.findChild<QProgressDialog*>(), nullptr);
    // The folder holds only the model.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files().path()),
                            std::filesystem::directory_iterator()),
              1);
}

// An existing movie file: the dialog asks before replacing it, and No
// cancels the export.
class MovieOverAnExistingFile : public HistoryWindowTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(MovieOverAnExistingFile, IsWrittenOnlyAfterYes) {
    const bool replace = GetParam();
    OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    // A stride as long as the run leaves two frames, the first and the last step.
    window.Every->setValue(kSteps);
    const std::string file = files().File("old.mp4");
    // The file's presence alone makes the question appear, and its text would show whether it was
    // replaced.
    testing::WriteWholeFile(file, "an older file");
    seam().yesNoAnswers.push_back(replace);
    const ScopedEmptyPath noEncoder;

    MovieExport* movie = ExportMovie(window, file);

    ASSERT_EQ(seam().questions.size(), 1u);
    // The question names the chosen file, although without ffmpeg the frames go to PNG files
    // beside it.
    EXPECT_NE(seam().questions[0].find("old.mp4 already exists."), std::string::npos);
    if (!replace) {
        // After No the export must not even start, so there is neither an export object nor a
        // first frame.
        EXPECT_EQ(movie, nullptr);
        EXPECT_FALSE(std::filesystem::exists(files().File("old_000001.png")));
        return;
    }
    const MovieOutcome outcome = WaitForMovie(movie);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.frames, 2);  // steps 0 and 30
    EXPECT_TRUE(std::filesystem::exists(files().File("old_000002.png")));
}

// Bool gives false and true, so both answers are tried.
INSTANTIATE_TEST_SUITE_P(YesAndNo, MovieOverAnExistingFile, ::testing::Bool());

// While a movie is written, nothing may cut or replace the history it reads
// and nothing brings Go back: an undo, the slider moved to a past step and
// back, the History window closed, a second export.
TEST_F(HistoryWindowTest, DuringAMovieExportGoStaysOffAndTheHistoryStaysWhole) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    // The PNG form needs no ffmpeg, so the test runs on any machine.
    const ScopedEmptyPath noEncoder;
    MovieExport* movie = ExportMovie(window, files().File("long.mp4"));
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->Running());

    form.Undo->UndoAction()->trigger();
    // Undoing the run would put the history back to position 0 while the export is still reading
    // its later steps.
    EXPECT_EQ(form.Undo->History().LastPosition(), kSteps) << "the undo cut the history";
    EXPECT_FALSE(form.Go->isEnabled()) << "after the undo";

    // Going to a past step and back to the present normally enables Go again. Here the export must
    // keep it off on its own account.
    window.Slider->setValue(5);
    window.Slider->setValue(kSteps);
    EXPECT_FALSE(form.Go->isEnabled()) << "after the slider";
    // Closing the History window also returns to the present and is another way by which Go could
    // come back too early.
    window.close();
    EXPECT_FALSE(form.Go->isEnabled()) << "after closing the History window";

    EXPECT_FALSE(form.Undo->UndoAction()->isEnabled());
    EXPECT_FALSE(window.MovieButton->isEnabled());
    EXPECT_FALSE(form.Images->isEnabled());
    EXPECT_FALSE(form.Open1->isEnabled());
    seam().fileDialogAnswers.push_back(files().File("second.mp4"));
    // Called directly, because a click on a disabled button does nothing in Qt and would not reach
    // the check inside.
    window.ChooseMovieFile();
    EXPECT_EQ(form.Movie, movie) << "a second export started";
    // The refused export may have left its answer unused; a later dialog must not receive it.
    seam().fileDialogAnswers.clear();

    // The handler is connected only now, which is in time because finished has yet to come; the
    // result also shows that the attempts above did not harm the export.
    const MovieOutcome outcome = WaitForMovie(movie);
    EXPECT_TRUE(outcome.ok);
    // One frame for each position from 0 to 30, which would fall short had anything cut the
    // history on the way.
    EXPECT_EQ(outcome.frames, kSteps + 1);
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_TRUE(form.Undo->UndoAction()->isEnabled());
}

// A movie's end puts both windows back at the present: the History window at
// the last step with Continue off, the main window's step and Go as before.
TEST_F(HistoryWindowTest, AfterAMovieExportBothWindowsShowThePresent) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    const QImage present = form.PictureImage().copy();
    HistoryWindow& window = Window();
    // The export starts while a past step is shown. At its end the windows must go to the present
    // and not back to step 4.
    window.Slider->setValue(4);
    window.From->setValue(4);
    const ScopedEmptyPath noEncoder;

    const MovieOutcome outcome = WaitForMovie(ExportMovie(window, files().File("end.mp4")));

    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(window.Slider->value(), kSteps);
    // At the last step there is nothing to continue from, since that step already is the present.
    EXPECT_FALSE(window.ContinueButton->isEnabled());
    EXPECT_TRUE(window.MovieButton->isEnabled());
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_FALSE(form.Face->ShowingPast());
    EXPECT_EQ(form.LTime->text(), QString::number(kSteps));
    EXPECT_EQ(form.PictureImage(), present);
}

// While an activity forbids showing a past step, the step box is off as the
// slider is, and a step put into it shows nothing: both windows stay at the
// present.
class StepControlsFollowTheTable : public HistoryWindowTest,
                                   public ::testing::WithParamInterface<Activity> {};

TEST_P(StepControlsFollowTheTable, TheStepBoxIsOffAsTheSliderIs) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    {
        // The activity lasts until the closing brace, where the object's destructor ends it; the
        // controls are checked again after that.
        const ActivityScope activity(*form.Face, GetParam());
        EXPECT_FALSE(window.Slider->isEnabled());
        EXPECT_FALSE(window.StepBox->isEnabled());

        // Disabling a widget stops the user's input but not a call to setValue, so the change
        // still arrives. The window has to refuse the step itself and set the box back to the
        // present.
        window.StepBox->setValue(7);

        EXPECT_EQ(window.Slider->value(), kSteps);
        EXPECT_EQ(window.StepBox->value(), kSteps);
        // The space after the number matters: without it a label for step 300 would also pass as
        // step 30.
        EXPECT_TRUE(window.StepLabel->text().startsWith(QStringLiteral("Step %1 ").arg(kSteps)))
            << window.StepLabel->text().toStdString();
        EXPECT_EQ(form.LTime->text(), QString::number(kSteps));
        EXPECT_FALSE(form.Face->ShowingPast());
    }
    EXPECT_TRUE(window.Slider->isEnabled());
    EXPECT_TRUE(window.StepBox->isEnabled());
    // The same call that was refused above now shows the step, so the refusal came from the
    // activity and not from the value.
    window.StepBox->setValue(7);
    EXPECT_EQ(window.Slider->value(), 7);
    EXPECT_EQ(form.LTime->text(), "7");
}

INSTANTIATE_TEST_SUITE_P(Activities, StepControlsFollowTheTable,
                         ::testing::Values(Activity::MovieExport, Activity::ModeAnimation),
                         [](const ::testing::TestParamInfo<Activity>& info) {
                             // GoogleTest builds the test's name from this text, so each activity
                             // needs a name of its own made of characters allowed there.
                             return std::string(ActivityName(info.param));
                         });

// Undo and redo of "Continue from here" keep the history that was there.
TEST_F(HistoryWindowTest, UndoAndRedoOfContinueKeepTheHistory) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    window.Slider->setValue(11);
    window.ContinueButton->click();
    ASSERT_EQ(form.Undo->History().LastPosition(), 11);

    form.Undo->UndoAction()->trigger();

    // The entry brings back the steps after 11 as well, not just the model of the present.
    EXPECT_EQ(form.Undo->History().LastPosition(), kSteps);
    EXPECT_EQ(window.Slider->maximum(), kSteps);
    EXPECT_EQ(window.StepLabel->text(),
              QStringLiteral("Step %1 of the history's %1 steps").arg(kSteps));
    EXPECT_EQ(FirstDifference(ModelState::Capture(), states[kSteps]), "");
    // Step 20 lies beyond the cut at 11, so it can be shown only if the steps put back can still
    // be reproduced.
    window.Slider->setValue(20);
    EXPECT_EQ(form.LTime->text(), "20") << "a step of the kept history is shown";
    // Undo and redo are off while a past step is shown, so the slider has to return to the present
    // before the redo.
    window.Slider->setValue(kSteps);

    form.Undo->RedoAction()->trigger();

    EXPECT_EQ(form.Undo->History().LastPosition(), 11);
    EXPECT_EQ(FirstDifference(ModelState::Capture(), states[11]), "");
    // Undone a second time, because the redo cuts the history again and the entry must still hold
    // the whole of it.
    form.Undo->UndoAction()->trigger();
    EXPECT_EQ(form.Undo->History().LastPosition(), kSteps);
}

// While a past step is shown, everything that shows or exports the model
// describes that step, and what would change or save the model is off.
TEST_F(HistoryWindowTest, APastStepIsWhatTheWindowShowsAndExports) {
    TMainForm& form = OpenWindowWithTestModel();
    RunKeepingStates();
    const ModelState present = ModelState::Capture();
    HistoryWindow& window = Window();
    window.Slider->setValue(7);
    const QImage seventh = form.PictureImage().copy();

    form.FormPaint();  // what opening and closing a menu over the picture asks for
    // A repaint must draw the step shown; drawing from the globals would bring back the present.
    EXPECT_EQ(form.PictureImage(), seventh);
    EXPECT_EQ(form.LTime->text(), "7");

    const std::string listing = files().File("seventh.csv");
    seam().fileDialogAnswers.push_back(listing);
    form.ExportListing1->trigger();
    std::string expected;
    {
        // The guard is made before the restore, so the present returns to the globals at the end
        // of the block. In between, the listing is made as if step 7 were the present, which gives
        // the text the export should have written.
        ProgramStateGuard guard;
        states[7].Restore();
        expected = ListingCsv(MovingRangeEnd(controls::Construction));
    }
    EXPECT_EQ(testing::ReadWholeFile(listing), expected);

    QString tip;
    // WithShownState runs the function with the step on display in the globals, so the tip is made
    // by the same code as for the present.
    form.Face->WithShownState([&tip] { tip = PointPicker::TipText(1); });
    {
        ProgramStateGuard guard;
        states[7].Restore();
        EXPECT_EQ(tip, PointPicker::TipText(1));
    }
    // Exporting and asking for the tip both work on the past step for a moment; this shows that
    // the present came back each time.
    EXPECT_EQ(FirstDifference(ModelState::Capture(), present), "");

    EXPECT_FALSE(form.Go->isEnabled());
    EXPECT_FALSE(form.Null00->isEnabled());
    EXPECT_FALSE(form.Save1->isEnabled());
    EXPECT_FALSE(form.Open1->isEnabled());
    EXPECT_FALSE(form.Undo->UndoAction()->isEnabled());
    EXPECT_FALSE(form.Taoscope->isEnabled());
    EXPECT_TRUE(form.EditDT->isReadOnly());
    // Exporting the picture stays possible, since it only reads what is shown, whereas saving and
    // editing concern the present model.
    EXPECT_TRUE(form.ExportPicture1->isEnabled());

    window.close();
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_TRUE(form.Save1->isEnabled());
    EXPECT_FALSE(form.EditDT->isReadOnly());
    EXPECT_EQ(form.LTime->text(), QString::number(kSteps));
}

// The energy window's figures describe the past step shown, as they did when
// that step was the present; the series and its plot stay those of the run.
TEST_F(HistoryWindowTest, TheEnergyFiguresAreThoseOfThePastStepShown) {
    TMainForm& form = OpenWindowWithTestModel();
    // With cooling on, the removed energy differs from step to step, so figures of the wrong step
    // show up.
    form.Cool->setChecked(true);
    // Opened before the run, so that its series has samples of the steps.
    form.Energy1->trigger();
    RunKeepingStates();
    EnergyWindow& energy = *form.EnergyForm;
    // A copy, so the samples of the run can still be compared after the window has been used
    // further.
    const std::vector<EnergySample> run = energy.series().samples();
    const auto figuresOf = [&energy] {
        return std::vector<QString>{energy.StepValue->text(),      energy.KineticValue->text(),
                                    energy.PotentialValue->text(), energy.TotalValue->text(),
                                    energy.RemovedValue->text(),   energy.AddedValue->text(),
                                    energy.BalanceValue->text()};
    };
    // Brings the figures up to the end of the run before they are kept as the reference for the
    // present.
    energy.ShowNow();
    const std::vector<QString> present = figuresOf();
    HistoryWindow& window = Window();
    // For steps that have a sample only, as 4 and 7 do here; the search result is used directly.
    const auto sampleOf = [&run](int step) {
        return *std::find_if(run.begin(), run.end(),
                             [step](const EnergySample& s) { return s.step == step; });
    };
    // The series' own words for step 7: its sample, and its balance there
    // (the series has no event after its start).
    const EnergySample seventh = sampleOf(7);
    ASSERT_GT(seventh.removed, 0) << "cooling moved energy by step 7";
    // Step 7 must lie strictly between nothing removed and the run's total, or figures of the
    // start or the present could pass for its own.
    ASSERT_LT(seventh.removed, run.back().removed);

    window.Slider->setValue(7);

    const std::vector<QString> shown = figuresOf();
    EXPECT_EQ(shown[0], "7");
    // A series of just the start and step 7 has step 7 as its end, so its Balance is the one the
    // run had there.
    EnergySeries alone;
    alone.Add(run.front());
    alone.Add(seventh);
    const auto text = [](Extended v) { return QString::fromStdString(FormatGeneral(v)); };
    EXPECT_EQ(shown, (std::vector<QString>{"7", text(seventh.kinetic), text(seventh.potential),
                                           text(seventh.total), text(seventh.removed),
                                           text(seventh.added), text(alone.Balance())}));
    // Looking at the past must not add samples to the series or drop any from it.
    EXPECT_EQ(energy.series().samples().size(), run.size()) << "the series is the run's";

    // Opened while the past step is shown, the window shows it too.
    energy.close();
    // The slider moves while the energy window is closed, so on opening the window has to ask for
    // the step shown and not rely on an earlier update.
    window.Slider->setValue(4);
    form.Energy1->trigger();
    EXPECT_EQ(energy.StepValue->text(), "4");
    EXPECT_EQ(energy.RemovedValue->text(), text(sampleOf(4).removed));

    window.close();
    EXPECT_EQ(figuresOf(), present);
}

// "Continue from here" makes the step the present with the energy totals the
// run had there; undo and redo put back the totals of their state.
TEST_F(HistoryWindowTest, ContinueFromHereTakesTheEnergyTotalsOfTheStep) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Cool->setChecked(true);
    RunKeepingStates();
    const EnergyTransfers present = EnergyMoved;
    // Between zero and the final total, so that totals left at the present or reset to nothing
    // would both fail.
    ASSERT_GT(moved[11].removedByCooling, 0);
    ASSERT_LT(moved[11].removedByCooling, present.removedByCooling);
    HistoryWindow& window = Window();
    window.Slider->setValue(11);

    window.ContinueButton->click();

    // The bits are compared rather than the values, as the totals must be those of the run without
    // even a rounding difference.
    EXPECT_TRUE(SameBits(EnergyMoved.removedByCooling, moved[11].removedByCooling));
    EXPECT_TRUE(SameBits(EnergyMoved.addedByWarming, moved[11].addedByWarming));
    form.Undo->UndoAction()->trigger();
    // The totals are checked apart from the model's state here, because later steps add to them
    // and a wrong start would carry on through the continued run.
    EXPECT_TRUE(SameBits(EnergyMoved.removedByCooling, present.removedByCooling));
    form.Undo->RedoAction()->trigger();
    EXPECT_TRUE(SameBits(EnergyMoved.removedByCooling, moved[11].removedByCooling));
}

// --- How an export ends ----------------------------------------------------------

// The report comes once the export is over.
std::vector<std::string> ReportsAfter(platform::TestSeam& seam) {
    EXPECT_TRUE(
        testing::WaitUntil([&] { return !seam.informations.empty() || !seam.errors.empty(); }));
    // Both kinds of box go into one list, so that a caller can insist on exactly one message
    // whichever kind it was.
    std::vector<std::string> reports = seam.informations;
    reports.insert(reports.end(), seam.errors.begin(), seam.errors.end());
    return reports;
}

bool Mentions(const std::vector<std::string>& reports, const std::string& words) {
    // Two reports fail even when one has the words, so a user told twice about the same export is
    // caught too.
    return reports.size() == 1 && reports[0].find(words) != std::string::npos;
}

TEST_F(HistoryWindowTest, AWrittenMovieIsReportedWithItsName) {
    if (MovieExport::EncoderProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    OpenWindowWithTestModel();
    RunKeepingStates();
    const std::string file = files().File("told.mp4");
    ASSERT_TRUE(WaitForMovie(ExportMovie(Window(), file)).ok);
    const std::vector<std::string> reports = ReportsAfter(seam());
    EXPECT_TRUE(Mentions(reports, "The movie was written to " + file)) << reports.size();
    // The name with .part is the temporary file; once the movie is finished nothing may remain
    // under it.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST_F(HistoryWindowTest, PngFramesAreReportedWithTheirFolder) {
    OpenWindowWithTestModel();
    RunKeepingStates();
    HistoryWindow& window = Window();
    // Two frames keep the message short: it names the first and the last file.
    window.Every->setValue(kSteps);
    const ScopedEmptyPath noEncoder;
    ASSERT_TRUE(WaitForMovie(ExportMovie(window, files().File("frames.mp4"))).ok);
    EXPECT_TRUE(Mentions(ReportsAfter(seam()),
                         "the 2 frames were written as PNG files frames_000001.png ... "
                         "frames_000002.png in " +
                             files().path().string()));
}

// Cancel while ffmpeg finishes the movie: the file the user agreed to replace
// is kept, no temporary file is left, and the user hears so.
TEST_F(HistoryWindowTest, CancelKeepsTheOldFileAndSaysSo) {
    if (MovieExport::EncoderProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    OpenWindowWithTestModel();
    RunKeepingStates();
    const std::string file = files().File("kept.mp4");
    testing::WriteWholeFile(file, "an older file");
    // Yes is given to the replacement, yet the old file may be lost only when the new movie is
    // complete.
    seam().yesNoAnswers.push_back(true);
    MovieExport* movie = ExportMovie(Window(), file);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->ThroughEncoder());
    // Every frame has gone to ffmpeg, which has begun writing.
    ASSERT_TRUE(testing::WaitUntil([&] { return movie->FramesWritten() == kSteps + 1; }));
    auto* progress = form().findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    progress->findChild<QPushButton*>()->click();

    EXPECT_TRUE(Mentions(ReportsAfter(seam()),
                         "The movie was cancelled; " + file + " was left as it was."));
    // The contents are read, not just the file's presence, since a half-written movie under the
    // same name would exist as well.
    EXPECT_EQ(testing::ReadWholeFile(file), "an older file");
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

// An ffmpeg that fails: its words reach the error box, the old file stays.
TEST_F(HistoryWindowTest, AFailedEncoderIsReportedInItsOwnWords) {
    OpenWindowWithTestModel();
    RunKeepingStates();
    testing::TempFolder bin;
    testing::WriteWholeFile(
        bin.File("ffmpeg"),
        "#!/bin/sh\n/bin/cat >/dev/null\necho 'no codec for you' >&2\nexit 1\n");
    // The script must be executable, or the search for an encoder would pass over it.
    std::filesystem::permissions(bin.File("ffmpeg"), std::filesystem::perms::owner_all);
    const std::string file = files().File("broken.mp4");
    testing::WriteWholeFile(file, "an older file");
    seam().yesNoAnswers.push_back(true);
    // The lambda limits the changed PATH to the export; the old one is back before the checks
    // begin.
    const MovieOutcome outcome = [&] {
        const testing::ScopedEnvironment path("PATH", bin.path().string());
        return WaitForMovie(ExportMovie(Window(), file));
    }();

    EXPECT_FALSE(outcome.ok);
    // The box comes once the export is over: wait for it before counting.
    const std::vector<std::string> reports = ReportsAfter(seam());
    // The failure must come as an error box; the list of reports alone would not tell it from an
    // information box.
    EXPECT_EQ(seam().errors.size(), 1u);
    EXPECT_TRUE(Mentions(reports, "no codec for you"));
    EXPECT_EQ(testing::ReadWholeFile(file), "an older file");
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST_F(HistoryWindowTest, TheMemoryBoundComesFromTheSettingsFile) {
    const auto settings = std::filesystem::path(DefaultStartFilePath()).parent_path();
    std::filesystem::create_directories(settings);
    // Before the file is written, the default bound applies.
    EXPECT_EQ(HistoryMemoryBound(), RunHistory::kDefaultMemoryBound);
    testing::WriteWholeFile(settings / "quendrel.conf", "[history]\nmemoryMiB=3\n");
    // The setting counts in MiB: 3 shifted left by 20 is 3145728 bytes. The shift is made in
    // std::size_t, as the bound is.
    EXPECT_EQ(HistoryMemoryBound(), std::size_t{3} << 20);
    testing::WriteWholeFile(settings / "quendrel.conf", "[history]\nmemoryMiB=none\n");
    // A value that is not a number gives the default, neither zero nor the 3 MiB read before.
    EXPECT_EQ(HistoryMemoryBound(), RunHistory::kDefaultMemoryBound);
}

}  // namespace
}  // namespace quendrel
