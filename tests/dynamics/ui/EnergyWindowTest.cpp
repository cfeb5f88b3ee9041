// SPDX-License-Identifier: GPL-3.0-or-later
// View > Energy: the energy window follows a run, marks events, saves its
// series as CSV, and a trajectory recorded from the File menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QChartView>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>

#include <QMouseEvent>
#include "dynamics/Energy.h"
#include "dynamics/ui/EnergyWindow.h"
#include "dynamics/ui/MainFormFixture.h"
#include "files/EnergyCsv.h"
#include "model/Global.h"
#include "model/NumberText.h"
#include "view/Picking.h"
#include "view/ui/PointPicking.h"
#include "widgets/PictureView.h"

namespace quendrel::testing {
namespace {

class EnergyWindowTest : public MainFormFixture {
  protected:
    // Runs the given number of steps with Go and stops.
    void RunSteps(TMainForm& form, int steps) {
        MessageRounds::Each([&form, steps](int round) {
            if (round < steps)
                return true;
            form.Go->click();
            return false;
        });
        form.Go->click();
    }
};

TEST_F(EnergyWindowTest, F9OpensItBesideTheMainWindowWithTheEnergyOfTheModel) {
    TMainForm& form = OpenWindowWithTestModel();
    EXPECT_EQ(form.Energy1->shortcut(), QKeySequence(Qt::Key_F9));
    form.Energy1->trigger();
    ASSERT_NE(form.EnergyForm, nullptr);
    EXPECT_TRUE(form.EnergyForm->isVisible());
    EXPECT_FALSE(form.EnergyForm->isModal());
    form.EnergyForm->ShowNow();
    EXPECT_EQ(form.EnergyForm->TotalValue->text().toStdString(),
              FormatGeneral(PresentEnergy().total));
    EXPECT_EQ(form.EnergyForm->StepValue->text(), QStringLiteral("0"));
}

TEST_F(EnergyWindowTest, FollowsARunStepByStepAndShowsTheLastStep) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 40);
    const EnergySeries& series = form.EnergyForm->series();
    ASSERT_GT(StepNumber, 10);
    ASSERT_EQ(series.samples().size(), static_cast<std::size_t>(StepNumber) + 1)
        << "the start and every step";
    EXPECT_EQ(series.samples().back().step, StepNumber);
    EXPECT_EQ(series.samples().back().total, PresentEnergy().total);
    EXPECT_TRUE(WaitUntil(
        [&] { return form.EnergyForm->StepValue->text() == QString::number(StepNumber); }));
    // The plot, drawn a few times a second, catches up with the last step.
    EXPECT_TRUE(WaitUntil([&] { return form.EnergyForm->TotalCurve->count() == StepNumber + 1; }));
}

TEST_F(EnergyWindowTest, AChangedParameterBetweenRunsIsMarkedAndStartsTheBalanceAgain) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 5);
    const std::size_t before = static_cast<std::size_t>(StepNumber) + 1;
    form.EditA3->setText(QStringLiteral("2"));
    form.EditA3->setModified(true);  // as typed
    form.ParameterFieldExit(form.EditA3);
    ASSERT_EQ(A3, 2);
    const std::vector<EnergySample>& samples = form.EnergyForm->series().samples();
    ASSERT_EQ(samples.size(), before + 1) << "the changed model is sampled at once";
    EXPECT_EQ(samples.back().step, StepNumber);
    EXPECT_EQ(samples.back().total, PresentEnergy().total);
    EXPECT_EQ(form.EnergyForm->series().Balance(), 0);
    RunSteps(form, 5);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(StepNumber) + 2);
    EXPECT_TRUE(samples[0].afterEvent);
    EXPECT_FALSE(samples[before - 1].afterEvent);
    EXPECT_TRUE(samples[before].afterEvent);
    EXPECT_FALSE(samples[before + 1].afterEvent);
    form.EnergyForm->ShowNow();
    EXPECT_EQ(form.EnergyForm->Events->count(), 2);
}

// Construction changes the moving range and so K: ticked while stopped, the
// figures show the new K at once.
TEST_F(EnergyWindowTest, KFollowsConstructionAtOnceWhileStopped) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 3);
    for (const bool ticked : {true, false}) {
        form.Construction->setChecked(ticked);
        ASSERT_EQ(controls::Construction, ticked);
        const EnergySample& last = form.EnergyForm->series().samples().back();
        EXPECT_EQ(last.kinetic, PresentEnergy().kinetic) << "Construction " << ticked;
        EXPECT_TRUE(last.afterEvent);
        EXPECT_EQ(form.EnergyForm->KineticValue->text().toStdString(),
                  FormatGeneral(PresentEnergy().kinetic));
    }
}

TEST_F(EnergyWindowTest, SavesItsSeriesAsCsv) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 3);
    const std::string name = files().File("energy.csv");
    seam().fileDialogAnswers.push_back(name);
    form.EnergyForm->SaveButton->click();
    const std::string text = ReadWholeFile(name);
    EXPECT_EQ(text.substr(0, std::string(kEnergyHeader).size()), kEnergyHeader);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 4);
    const EnergySample& last = form.EnergyForm->series().samples().back();
    EXPECT_NE(text.find(EnergyCsvRow(
                  {last.step, last.kinetic, last.potential, last.total, last.removed, last.added})),
              std::string::npos);
}

TEST_F(EnergyWindowTest, RecordTrajectoryWritesAFrameEveryNStepsAndNamesTheFileAtTheEnd) {
    TMainForm& form = OpenWindowWithTestModel();
    const std::string name = files().File("run.xyz");
    seam().fileDialogAnswers.push_back(name);
    seam().modalActions.push_back([](QDialog& dialog) {
        dialog.findChild<QSpinBox*>(QStringLiteral("Every"))->setValue(4);
        return int(QDialog::Accepted);
    });
    form.RecordTrajectory1->trigger();
    EXPECT_TRUE(form.RecordTrajectory1->isChecked());
    RunSteps(form, 9);
    EXPECT_FALSE(std::filesystem::exists(name)) << "named only at the end";
    form.RecordTrajectory1->trigger();
    EXPECT_FALSE(form.RecordTrajectory1->isChecked());
    const std::string text = ReadWholeFile(name);
    for (const char* step : {" step=0 ", " step=4 ", " step=8 "})
        EXPECT_NE(text.find(step), std::string::npos) << step;
    EXPECT_EQ(text.find(" step=9 "), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(files().path()))
        EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
}

TEST_F(EnergyWindowTest, RecordTrajectoryRefusesTheModelsOwnFile) {
    TMainForm& form = OpenWindowWithTestModel();
    const std::string model = FileName;
    const std::string before = ReadWholeFile(model);
    seam().fileDialogAnswers.push_back(model);
    seam().yesNoAnswers.push_back(true);  // replace the existing file
    form.RecordTrajectory1->trigger();
    EXPECT_FALSE(form.RecordTrajectory1->isChecked());
    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(seam().errors[0], "Cannot record into " + model + ": it is the model's file.");
    RunSteps(form, 3);
    EXPECT_EQ(ReadWholeFile(model), before);
}

// Leaving the program finishes a recording under its name, as unticking
// does; a finish that fails is reported.
TEST_F(EnergyWindowTest, ExitFinishesTheRecordingUnderItsName) {
    TMainForm& form = OpenWindowWithTestModel();
    const std::string name = files().File("kept.xyz");
    seam().fileDialogAnswers.push_back(name);
    seam().modalActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
    form.RecordTrajectory1->trigger();
    ASSERT_TRUE(form.RecordTrajectory1->isChecked());
    RunSteps(form, 3);
    form.Exit1->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_NE(ReadWholeFile(name).find(" step=0 "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(name + ".part"));
    EXPECT_FALSE(form.RecordTrajectory1->isChecked());
    EXPECT_TRUE(seam().errors.empty());
}

TEST_F(EnergyWindowTest, AFailedFinishAtExitIsReported) {
    TMainForm& form = OpenWindowWithTestModel();
    const std::string name = files().File("taken.xyz");
    seam().fileDialogAnswers.push_back(name);
    seam().modalActions.push_back([](QDialog&) { return int(QDialog::Accepted); });
    form.RecordTrajectory1->trigger();
    std::filesystem::create_directory(name);  // the name is taken by a folder
    std::filesystem::create_directory(name + "/inside");
    form.Exit1->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(seam().errors.size(), 1u);
}

// Ctrl+click on two dots: the measurement in the energy window, and the
// picture is not turned.
TEST_F(EnergyWindowTest, CtrlClickOnTwoDotsMeasuresThemWithoutTurningThePicture) {
    TMainForm& form = OpenWindowWithTestModel();
    ASSERT_TRUE(WaitUntil([] { return ScreenX[1] != 0 || ScreenY[1] != 0; }));
    const Extended theta = Theta, psi = Psi, phi = Phi;
    const Extended downX = form.LeftDownX;
    // Two points whose dots are on top at their pixels.
    std::vector<int> visible;
    for (int i = 1; i <= kMaxTaons && visible.size() < 2; ++i) {
        if (IsGravon[i] && PointAtPixel(ScreenX[i], ScreenY[i]) == i)
            visible.push_back(i);
    }
    ASSERT_EQ(visible.size(), 2u);
    for (int i : visible) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(ScreenX[i], ScreenY[i]),
                          form.Picture->mapToGlobal(QPointF(ScreenX[i], ScreenY[i])),
                          Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(form.Picture, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(ScreenX[i], ScreenY[i]),
                            form.Picture->mapToGlobal(QPointF(ScreenX[i], ScreenY[i])),
                            Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(form.Picture, &release);
    }
    ASSERT_NE(form.EnergyForm, nullptr);
    EXPECT_TRUE(form.EnergyForm->isVisible());
    EXPECT_EQ(form.EnergyForm->Measurement->text(),
              PointPicker::MeasurementText(visible[0], visible[1]));
    EXPECT_TRUE(form.EnergyForm->Measurement->text().startsWith(
        QStringLiteral("Points %1 and %2").arg(visible[0]).arg(visible[1])));
    EXPECT_EQ(Theta, theta);
    EXPECT_EQ(Psi, psi);
    EXPECT_EQ(Phi, phi);
    EXPECT_EQ(form.LeftDownX, downX);
}

TEST_F(EnergyWindowTest, TheTooltipOfADotNamesThePointAndItsValues) {
    OpenWindowWithTestModel();
    const QString tip = PointPicker::TipText(58);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Point 58 (held)\nposition (")));
    EXPECT_TRUE(tip.contains(QString::fromStdString(FormatGeneral(PosX[58]))));
    EXPECT_TRUE(PointPicker::TipText(3).startsWith(QStringLiteral("Point 3\n")));
}

}  // namespace
}  // namespace quendrel::testing
