// SPDX-License-Identifier: GPL-3.0-or-later
// View > Energy: the energy window follows a run, marks events, saves its
// series as CSV, and a trajectory recorded from the File menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QScatterSeries>
#include <QSlider>
#include <QSpinBox>

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "dynamics/Energy.h"
#include "dynamics/EnergyPlot.h"
#include "dynamics/ui/EnergyPlotView.h"
#include "dynamics/ui/EnergyWindow.h"
#include "files/EnergyCsv.h"
#include "history/ui/HistoryWindow.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "model/NumberText.h"
#include "support/ui/MainWindowFixture.h"
#include "view/Picking.h"
#include "view/ui/PointPicking.h"
#include "widgets/PictureView.h"

namespace quendrel::testing {
namespace {

// Drives the main window and the energy window through their own widgets and compares figures,
// curves and written files with the model's globals and with PresentEnergy(). A typical test opens
// the form with the test model, opens the energy window from its menu action, makes a run with
// RunSteps and then reads the window's series or its curves. The series is up to date as soon as a
// run ends, but the plot is drawn from time to time, so tests call ShowNow or wait before they
// read it. Answers to dialogs are queued in seam() before the action that asks for them.
class EnergyWindowTest : public MainWindowFixture {
  protected:
    // Runs the given number of steps with Go and stops.
    void RunSteps(TMainForm& form, int steps) {
        // The callback has to be in place before Go is clicked, because the run goes on inside
        // that click and returns when it is stopped. It counts rounds of message processing, not
        // steps, so tests read the steps made from StepNumber.
        MessageRounds::Each([&form, steps](int round) {
            if (round < steps)
                return true;
            // Go pressed during a run stops it; returning false then ends the callbacks.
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
    // A modal window would block the main window, and with it the Go button, while it is open.
    EXPECT_FALSE(form.EnergyForm->isModal());
    // Brings figures and plot up to date at once, so the texts can be compared without waiting for
    // the next drawing.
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
    // Makes sure that a real run took place; a series of one or two samples would pass the checks
    // below too easily.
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
    // The number of samples so far, step 0 included, and so also the index that the next sample
    // will get.
    const std::size_t before = static_cast<std::size_t>(StepNumber) + 1;
    form.EditA3->setText(QStringLiteral("2"));
    form.EditA3->setModified(true);  // as typed
    // Calls the handler for leaving the field directly, so the test does not depend on the
    // keyboard focus.
    form.ParameterFieldExit(form.EditA3);
    ASSERT_EQ(A3, 2);
    // A reference into the window's series: it also shows the samples that the second run adds
    // below.
    const std::vector<EnergySample>& samples = form.EnergyForm->series().samples();
    ASSERT_EQ(samples.size(), before + 1) << "the changed model is sampled at once";
    EXPECT_EQ(samples.back().step, StepNumber);
    EXPECT_EQ(samples.back().total, PresentEnergy().total);
    // The balance counts from the last event, and the sample just taken is that event.
    EXPECT_EQ(form.EnergyForm->series().Balance(), 0);
    RunSteps(form, 5);
    // One more than steps plus the start, because the step of the change is held twice: as the
    // last step of the first run and again with the new A3.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(StepNumber) + 2);
    // If the first run ends at step 5, before is 6: sample 5 is the last of that run, sample 6 the
    // changed model, still at step 5, and sample 7 the first step of the second run.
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
        // Fetched anew in each pass, since a sample added to the vector may move its elements and
        // leave an older reference dangling.
        const EnergySample& last = form.EnergyForm->series().samples().back();
        EXPECT_EQ(last.kinetic, PresentEnergy().kinetic) << "Construction " << ticked;
        EXPECT_TRUE(last.afterEvent);
        // Read without ShowNow or waiting: the figures must follow the tick by themselves.
        EXPECT_EQ(form.EnergyForm->KineticValue->text().toStdString(),
                  FormatGeneral(PresentEnergy().kinetic));
    }
}

// One row per sample, each ending with its event: the window's opening,
// a typed value, an undo, or nothing.
TEST_F(EnergyWindowTest, SavesItsSeriesAsCsvWithTheEventOfEachRow) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 3);
    form.EditA3->setText(QStringLiteral("2"));
    form.EditA3->setModified(true);  // as typed
    form.ParameterFieldExit(form.EditA3);
    // Takes back the typed value and not the run before it, so it adds one more sample at the same
    // step.
    form.Undo->UndoAction()->trigger();
    const std::string name = files().File("energy.csv");
    seam().fileDialogAnswers.push_back(name);
    form.EnergyForm->SaveButton->click();
    const std::string text = ReadWholeFile(name);
    EXPECT_EQ(text.substr(0, std::string(kEnergyEventsHeader).size()), kEnergyEventsHeader);
    std::vector<std::string> events;
    std::istringstream lines(text.substr(std::string(kEnergyEventsHeader).size()));
    // The event is the last column, so the text after the last comma is the event, and it is empty
    // for an ordinary step.
    for (std::string line; std::getline(lines, line);)
        events.push_back(line.substr(line.rfind(',') + 1));
    // The rows before the two edits: a run to step 3 gives 6 samples, of which 4 (steps 0 to 3)
    // come first. Row 4 is then the typed value and row 5 the undo.
    const std::size_t steps = form.EnergyForm->series().samples().size() - 2;
    ASSERT_EQ(events.size(), steps + 2);
    EXPECT_EQ(events.front(), "Start");
    EXPECT_EQ(events[1], "");
    EXPECT_EQ(events[steps], "Typed value");
    EXPECT_EQ(events[steps + 1], "Undo");
    const EnergySample& last = form.EnergyForm->series().samples().back();
    std::string row = EnergyCsvRow(
        {last.step, last.kinetic, last.potential, last.total, last.removed, last.added});
    // Drops the line end of the plain row, so that the event column can be put behind it for the
    // search.
    row.pop_back();
    EXPECT_NE(text.find(row + ",Undo\n"), std::string::npos);
}

// The plot's step axis shows steps with round ticks.
TEST_F(EnergyWindowTest, ThePlotShowsTheStepsWithRoundTicks) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 40);
    EnergyWindow& window = *form.EnergyForm;
    window.ShowNow();
    const double steps = StepNumber;
    EXPECT_EQ(window.StepAxis->titleText(), "steps");
    EXPECT_EQ(window.StepAxis->min(), 0);
    EXPECT_EQ(window.StepAxis->max(), steps);
    EXPECT_EQ(window.StepAxis->tickType(), QValueAxis::TicksDynamic);
    // With ticks anchored at 0 and a round interval the labels fall on round steps, even though
    // the axis itself ends at the last step, round or not.
    EXPECT_EQ(window.StepAxis->tickAnchor(), 0);
    EXPECT_EQ(window.StepAxis->tickInterval(), RoundTickInterval(steps, 8));
    EXPECT_EQ(window.TotalCurve->at(window.TotalCurve->count() - 1).x(), steps);
}

// Run, undo, run again: each sample is drawn at its step, the undone run
// faded beside the new one, a line at the undo's step named "Undo".
TEST_F(EnergyWindowTest, AfterAnUndoTheNewRunIsDrawnAtItsStepsAndTheUndoneOneFaded) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 20);
    const std::int64_t undoneTo = StepNumber;
    // A second run, because the undo takes back a whole run: it returns to the end of the first
    // one and not to step 0.
    RunSteps(form, 40);
    const std::int64_t undoneFrom = StepNumber;
    form.Undo->UndoAction()->trigger();
    ASSERT_EQ(StepNumber, undoneTo);
    RunSteps(form, 10);
    // The new run has to stay shorter than the undone one, or the axis limit checked below would
    // not show that the undone steps are still taken into account.
    ASSERT_LT(StepNumber, undoneFrom);
    EnergyWindow& window = *form.EnergyForm;
    window.ShowNow();

    for (QXYSeries* curve :
         std::initializer_list<QXYSeries*>{window.TotalCurve, window.DriftCurve}) {
        const QList<QPointF> points = curve->points();
        EXPECT_EQ(points.back().x(), static_cast<double>(StepNumber));
        // Strictly rising steps mean that the curve never runs back to the undo's step and never
        // holds two values for one step.
        for (qsizetype k = 1; k < points.size(); ++k)
            ASSERT_GT(points[k].x(), points[k - 1].x()) << "one point a step, never drawn twice";
        const QList<QPointF> undone = window.UndoneOf(curve)->points();
        ASSERT_FALSE(undone.empty());
        // The faded line starts at or before the undo's step, so it leaves the present curve
        // without a gap.
        EXPECT_LE(undone.front().x(), static_cast<double>(undoneTo));
        EXPECT_EQ(undone.back().x(), static_cast<double>(undoneFrom));
        EXPECT_GT(window.UndoneOf(curve)->color().lightness(), curve->color().lightness())
            << "faded";
    }
    EXPECT_EQ(window.StepAxis->max(), static_cast<double>(undoneFrom)) << "the undone steps shown";
    for (EnergyPlotView* panel : {window.Plot, window.DriftPlot}) {
        const std::vector<EventLine>& lines = panel->eventLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().step, static_cast<double>(undoneTo));
        EXPECT_EQ(lines.back().name, "Undo");
    }
    EXPECT_EQ(window.Events->at(window.Events->count() - 1).x(), static_cast<double>(undoneTo));

    // Zoomed over the new run: its samples, and the undone ones of its steps.
    window.ZoomSteps(4, static_cast<double>(StepNumber));
    // Zooming builds the curves again for the chosen steps, so the order and the split into
    // present and undone samples are checked a second time.
    const QList<QPointF> zoomed = window.TotalCurve->points();
    for (qsizetype k = 1; k < zoomed.size(); ++k)
        ASSERT_GT(zoomed[k].x(), zoomed[k - 1].x());
    EXPECT_EQ(zoomed.back().x(), static_cast<double>(StepNumber));
    EXPECT_FALSE(window.UndoneOf(window.TotalCurve)->points().empty());
}

// The lower panel shows E - E0 and the balance from the last event.
TEST_F(EnergyWindowTest, TheLowerPanelShowsTheDriftOfE) {
    TMainForm& form = OpenWindowWithTestModel();
    // Cooling takes energy out of the model, which makes E - E0 and the balance differ. The check
    // that tells the two curves apart needs this.
    form.Cool->setChecked(true);
    form.Energy1->trigger();
    RunSteps(form, 20);
    EnergyWindow& window = *form.EnergyForm;
    window.ShowNow();
    const std::vector<EnergySample>& samples = window.series().samples();
    const QPointF drift = window.DriftCurve->at(window.DriftCurve->count() - 1);
    const QPointF balance = window.BalanceCurve->at(window.BalanceCurve->count() - 1);
    // Subtracted in extended precision and rounded to double afterwards. Two totals rounded first
    // could lose the small drift between them.
    EXPECT_EQ(drift.y(), static_cast<double>(samples.back().total - samples.front().total));
    EXPECT_EQ(balance.y(), static_cast<double>(window.series().Balance()));
    EXPECT_NE(drift.y(), balance.y()) << "cooling moved energy";
    EXPECT_LE(window.DriftAxis->min(), std::min(drift.y(), balance.y()));
    EXPECT_GE(window.DriftAxis->max(), std::max(drift.y(), balance.y()));
}

// The wheel zooms around the step under the mouse, a drag moves the steps
// shown, a double click and "Whole Series" show every step again.
TEST_F(EnergyWindowTest, TheMouseZoomsAndPansThePlotAndADoubleClickResetsIt) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 60);
    EnergyWindow& window = *form.EnergyForm;
    window.ShowNow();
    const double wholeLast = window.StepAxis->max();
    QWidget* plot = window.Plot->viewport();
    // The centre of the plot area is given in the chart's coordinates and has to pass through the
    // scene to reach the pixels of the viewport, where mouse events are delivered.
    const QPointF middle = window.Plot->mapFromScene(
        window.Plot->chart()->mapToScene(window.Plot->chart()->plotArea().center()));
    // Qt counts 120 units for one notch of the wheel, so this is three notches forward.
    QWheelEvent wheel(middle, plot->mapToGlobal(middle), {}, QPoint(0, 3 * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &wheel);
    EXPECT_TRUE(window.Zoomed());
    const double zoomedSpan = window.StepAxis->max() - window.StepAxis->min();
    // Each notch divides the span by 1.25: a run of 60 steps would show 60 / 1.953125 = 30.72
    // steps after three.
    EXPECT_NEAR(zoomedSpan, wholeLast / std::pow(1.25, 3), 1e-9);
    EXPECT_GT(window.StepAxis->min(), 0);
    EXPECT_EQ(window.DriftStepAxis->min(), window.StepAxis->min()) << "both panels alike";

    const double before = window.StepAxis->min();
    const QPointF right = middle + QPointF(60, 0);
    QMouseEvent press(QEvent::MouseButtonPress, middle, plot->mapToGlobal(middle), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &press);
    // A move event names no button of its own; the held left button stands in the state that
    // follows. For the release below it is the other way round.
    QMouseEvent move(QEvent::MouseMove, right, plot->mapToGlobal(right), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, right, plot->mapToGlobal(right), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &release);
    EXPECT_LT(window.StepAxis->min(), before) << "dragged right, earlier steps come into view";
    // A drag moves the range without changing its width.
    EXPECT_NEAR(window.StepAxis->max() - window.StepAxis->min(), zoomedSpan, 1e-9);

    QMouseEvent twice(QEvent::MouseButtonDblClick, middle, plot->mapToGlobal(middle),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &twice);
    EXPECT_FALSE(window.Zoomed());
    EXPECT_EQ(window.StepAxis->min(), 0);
    EXPECT_EQ(window.StepAxis->max(), wholeLast);

    window.ZoomSteps(4, 10);
    EXPECT_TRUE(window.Zoomed());
    window.WholeButton->click();
    EXPECT_FALSE(window.Zoomed());
    EXPECT_EQ(window.StepAxis->max(), wholeLast);
}

// A zoomed plot shows the samples of its steps, not the buckets of the
// whole series.
TEST_F(EnergyWindowTest, AZoomedPlotShowsEverySampleOfItsSteps) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 30);
    EnergyWindow& window = *form.EnergyForm;
    window.ZoomSteps(3, 15);
    // Read back from the axis rather than assumed to be 3 and 15, so the count below holds for the
    // range really shown.
    const double first = window.StepAxis->min(), last = window.StepAxis->max();
    int inside = 0;
    for (const QPointF& point : window.KineticCurve->points())
        inside += point.x() >= first && point.x() <= last;
    // The number of whole steps in the range: from 3 to 15 that is 15 - 3 + 1 = 13. Fewer points
    // would mean that neighbouring samples were merged.
    EXPECT_EQ(inside, static_cast<int>(std::floor(last) - std::ceil(first)) + 1);
}

TEST_F(EnergyWindowTest, AClickOnALegendEntryHidesAndShowsItsCurve) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    EnergyWindow& window = *form.EnergyForm;
    // One curve from each panel, since the two charts have separate legends.
    for (QXYSeries* curve :
         std::initializer_list<QXYSeries*>{window.KineticCurve, window.BalanceCurve}) {
        const QList<QLegendMarker*> markers = curve->chart()->legend()->markers(curve);
        ASSERT_EQ(markers.size(), 1);
        emit markers[0]->clicked();
        EXPECT_FALSE(curve->isVisible());
        // Qt Charts hides a legend marker together with its series, so the window has to show it
        // again, or the curve could not be brought back.
        EXPECT_TRUE(markers[0]->isVisible()) << "the entry stays to show it again";
        emit markers[0]->clicked();
        EXPECT_TRUE(curve->isVisible());
        const QList<QLegendMarker*> all = curve->chart()->legend()->markers();
        // Counts the visible markers alone: four in the upper panel and two in the lower one.
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [](const QLegendMarker* m) { return m->isVisible(); }),
                  curve == window.KineticCurve ? 4 : 2)
            << "the faded lines of undone steps have no entry";
    }
}

// A hidden curve leaves the value axis to the curves shown.
TEST_F(EnergyWindowTest, TheValueAxisFitsTheCurvesShown) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 10);
    EnergyWindow& window = *form.EnergyForm;
    window.ShowNow();
    // The span while the large kinetic and potential curves still set the axis. Without those two,
    // the rest must fit in less than a tenth of it.
    const double wholeSpan = window.EnergyAxis->max() - window.EnergyAxis->min();
    window.ToggleCurve(window.KineticCurve);
    window.ToggleCurve(window.PotentialCurve);
    EXPECT_LT(window.EnergyAxis->max() - window.EnergyAxis->min(), wholeSpan / 10);
}

TEST_F(EnergyWindowTest, EachEventMarkerSaysWhatTheEventWas) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 5);
    // Neither the typed value nor the undo makes a step, so both of their tips name this same
    // step.
    const int steps = StepNumber;
    form.EditA3->setText(QStringLiteral("2"));
    form.EditA3->setModified(true);  // as typed
    form.ParameterFieldExit(form.EditA3);
    form.Undo->UndoAction()->trigger();
    EnergyWindow& window = *form.EnergyForm;
    window.ShowNow();
    ASSERT_EQ(window.Events->count(), 3);
    EXPECT_EQ(window.EventTipAt(window.Events->at(0)), "Start at step 0");
    EXPECT_EQ(window.EventTipAt(window.Events->at(1)),
              QStringLiteral("Typed value at step %1").arg(steps));
    EXPECT_EQ(window.EventTipAt(window.Events->at(2)),
              QStringLiteral("Undo at step %1").arg(steps));
    window.show();
    // Sends the signal that the chart gives when the mouse comes over a marker, so the real
    // pointer need not be moved.
    emit window.Events->hovered(window.Events->at(1), true);
    EXPECT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Typed value at step %1").arg(steps));
    emit window.Events->hovered(window.Events->at(1), false);
}

TEST_F(EnergyWindowTest, ClearStartsTheSeriesAgainAtThePresentState) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 10);
    EnergyWindow& window = *form.EnergyForm;
    window.ClearButton->click();
    const std::vector<EnergySample>& samples = window.series().samples();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].step, StepNumber);
    EXPECT_EQ(window.series().EventName(samples[0]), "Clear");
    EXPECT_EQ(window.series().Balance(), 0);
    // Read without ShowNow: clearing has to redraw the plot at once.
    EXPECT_EQ(window.TotalCurve->count(), 1);
    EXPECT_EQ(window.StepValue->text(), QString::number(StepNumber));
    const std::int64_t clearedAt = StepNumber;
    RunSteps(form, 3);
    EXPECT_EQ(samples.front().step, clearedAt);
    // The sample taken by Clear plus one for each step since: cleared at step 10 and run on to 13,
    // the series holds 4.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(StepNumber - clearedAt) + 1);
}

// While the History window shows a past step, Clear is off and clears
// nothing: the figures of that step stay beside the series that holds it.
TEST_F(EnergyWindowTest, ClearIsOffWhileAPastStepIsShown) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 10);
    EnergyWindow& window = *form.EnergyForm;
    const std::size_t samples = window.series().samples().size();
    // Relies on History being the last entry of the View menu.
    form.View1->actions().back()->trigger();  // History
    HistoryWindow& history = form.Undo->Window();
    history.Slider->setValue(3);
    ASSERT_TRUE(form.Face->ShowingPast());
    EXPECT_FALSE(window.ClearButton->isEnabled());

    // A click on a disabled button does nothing in Qt, so this alone would not test the handler.
    // The direct call after it checks that the handler refuses by itself.
    window.ClearButton->click();
    form.ClearEnergyClick();

    EXPECT_EQ(window.series().samples().size(), samples);
    EXPECT_EQ(window.series().samples().front().step, 0);
    // The figures show the step chosen with the slider, not the last one of the run.
    EXPECT_EQ(window.StepValue->text(), "3");

    // Closing the History window returns to the present state, and Clear must work again from
    // there.
    history.close();
    EXPECT_TRUE(window.ClearButton->isEnabled());
    window.ClearButton->click();
    ASSERT_EQ(window.series().samples().size(), 1u);
    EXPECT_EQ(window.series().samples().front().step, StepNumber);
}

// The series is kept from the program's start, within energy/keptSamples,
// whether or not the window was ever open: opened after a run, it plots the
// run's every step, and an undo made with the window closed is marked.
TEST_F(EnergyWindowTest, KeepsTheSeriesWhileTheWindowWasNeverOpened) {
    // The settings file has to exist before the main window is opened, because the limit must hold
    // from the first sample on.
    const auto settings = std::filesystem::path(StartFilePath()).parent_path();
    std::filesystem::create_directories(settings);
    WriteWholeFile(settings / "quendrel.conf", "[energy]\nkeptSamples=20\n");
    TMainForm& form = OpenWindowWithTestModel();
    RunSteps(form, 30);
    form.Undo->UndoAction()->trigger();
    ASSERT_EQ(StepNumber, 0);
    RunSteps(form, 30);
    // Proves that the series was gathered without the window; opening it earlier would make the
    // rest of the test pointless.
    ASSERT_EQ(form.EnergyForm, nullptr);

    form.Energy1->trigger();
    EnergyWindow& window = *form.EnergyForm;
    const EnergySeries& series = window.series();
    // The two runs and the undo give more than 20 samples, so the series has to be thinned. The
    // start and the undo must survive this, as the checks below show.
    EXPECT_LE(series.samples().size(), 20u);
    EXPECT_EQ(series.EventName(series.samples().front()), "Start");
    EXPECT_EQ(series.samples().front().step, 0);
    EXPECT_EQ(series.samples().back().step, StepNumber);
    EXPECT_EQ(series.samples().back().total, PresentEnergy().total);
    std::vector<std::string> events;
    for (std::size_t index : series.eventIndices())
        events.push_back(series.EventName(series.samples()[index]));
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Undo"}));
    window.ShowNow();
    // The points of both lines are added: if each run reached step n, they hold about 2n + 2
    // points. A plot built from the 20 kept samples alone could not reach that.
    const std::int64_t plotted =
        window.TotalCurve->count() + window.UndoneOf(window.TotalCurve)->count();
    EXPECT_GT(plotted, 2 * StepNumber) << "both runs, each of their steps, the first one undone";
    EXPECT_EQ(window.StepValue->text(), QString::number(StepNumber));
}

// The texts a panel draws (its labels, titles and legend entries) and
// where: the scene's shown text items.
struct PanelText {
    QString text;
    QRectF place;
};

std::vector<PanelText> ShownTexts(const QChartView& view) {
    std::vector<PanelText> texts;
    // Takes the texts from the scene, as drawn, rather than from the axis settings, so a label
    // that the chart has shortened is seen in its shortened form.
    for (QGraphicsItem* item : view.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && !text->toPlainText().isEmpty())
            texts.push_back({text->toPlainText(), text->sceneBoundingRect()});
    }
    return texts;
}

// The numbers below the plot area (the step labels) or left of it (the
// values), left to right or top to bottom.
std::vector<double> AxisNumbers(const QChartView& view, bool steps) {
    const QRectF area = view.chart()->mapRectToScene(view.chart()->plotArea());
    std::vector<std::pair<double, double>> placed;
    for (const PanelText& text : ShownTexts(view)) {
        bool ok = false;
        // Labels may carry the typographic minus sign U+2212; it becomes a plain hyphen before the
        // conversion. Titles and legend entries are no numbers, leave ok false and are dropped.
        const double number = QString(text.text).replace(QChar(0x2212), u'-').toDouble(&ok);
        // One pixel of play on both sides allows for rounding. A label in the lower left corner
        // counts as below and so cannot appear among the values too.
        const bool below = text.place.top() >= area.bottom() - 1;
        const bool left = text.place.right() <= area.left() + 1 && !below;
        if (ok && (steps ? below : left))
            placed.emplace_back(steps ? text.place.center().x() : text.place.center().y(), number);
    }
    // Sorts by place and not by number, so that a repeated or misplaced label still shows in the
    // result.
    std::sort(placed.begin(), placed.end());
    std::vector<double> numbers;
    for (const auto& [place, number] : placed)
        numbers.push_back(number);
    return numbers;
}

// The step axis shows whole steps without repeats, a flat curve's axis a
// value, and no label, title or legend entry is cut short, in the window's
// own size, with the fonts of a GTK desktop too.
struct LabelCase {
    const char* state;
    int pointSize;  // 0: the application's font
};

class EnergyLabels : public EnergyWindowTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(EnergyLabels, AreWholeStepsAndNoneIsCutShort) {
    // The font belongs to the whole application and would change the tests that follow, so it is
    // put back at the end. The checks in between are EXPECTs, which do not leave the test early.
    const QFont before = QApplication::font();
    if (GetParam().pointSize > 0) {
        QFont font = before;
        font.setPointSize(GetParam().pointSize);
        // Set before the window is opened, so that its first layout already has to fit the larger
        // text.
        QApplication::setFont(font);
    }
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    EnergyWindow& window = *form.EnergyForm;
    if (std::string(GetParam().state) == "zoomed") {
        RunSteps(form, 60);
        window.ZoomSteps(100, 30);
    }
    window.ShowNow();
    // Lets pending layout and paint events run, since the places of the labels are read from the
    // scene next.
    QApplication::processEvents();
    for (const QChartView* panel :
         {static_cast<QChartView*>(window.Plot), static_cast<QChartView*>(window.DriftPlot)}) {
        const std::vector<double> steps = AxisNumbers(*panel, true);
        EXPECT_GE(steps.size(), 2u);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            EXPECT_EQ(steps[k], std::round(steps[k])) << "a whole step";
            if (k > 0) {
                EXPECT_GT(steps[k], steps[k - 1]) << "no step repeated";
            }
        }
        const std::vector<double> values = AxisNumbers(*panel, false);
        EXPECT_GE(values.size(), 2u) << "values named";
        // The values come from top to bottom, so on an axis that grows upwards they have to fall.
        for (std::size_t k = 1; k < values.size(); ++k)
            EXPECT_LT(values[k], values[k - 1]) << "no value repeated";
        // Qt Charts ends a text with three dots when it finds too little room for it.
        for (const PanelText& text : ShownTexts(*panel))
            EXPECT_FALSE(text.text.endsWith(QStringLiteral("..."))) << text.text.toStdString();
    }
    QApplication::setFont(before);
}

INSTANTIATE_TEST_SUITE_P(States, EnergyLabels,
                         ::testing::Values(LabelCase{"fresh", 0}, LabelCase{"zoomed", 0},
                                           LabelCase{"fresh", 11}, LabelCase{"zoomed", 11}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             // Keeps the names of the cases distinct, such as fresh and
                             // freshBigFont, as GoogleTest requires.
                             return std::string(info.param.state) +
                                    (info.param.pointSize ? "BigFont" : "");
                         });

// The window opens beside the main window, wholly on the screen.
TEST_F(EnergyWindowTest, OpensWhollyOnTheScreen) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    // The available geometry leaves out task bars and panels, and the frame geometry includes the
    // title bar, so the window must fit with its whole frame.
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form.EnergyForm->frameGeometry()))
        << form.EnergyForm->frameGeometry().x() << "," << form.EnergyForm->frameGeometry().y();
}

// With energy/keptSamples in the settings file the series keeps at most
// that many samples, while the plot still reaches its last step.
TEST_F(EnergyWindowTest, KeepsAtMostTheSamplesTheSettingsFileAllows) {
    const auto settings = std::filesystem::path(StartFilePath()).parent_path();
    std::filesystem::create_directories(settings);
    // No settings file exists yet: the default applies, and it applies again below when the value
    // is not a number.
    EXPECT_EQ(EnergyKeptSamples(), EnergySeries::kDefaultKeptSamples);
    WriteWholeFile(settings / "quendrel.conf", "[energy]\nkeptSamples=many\n");
    EXPECT_EQ(EnergyKeptSamples(), EnergySeries::kDefaultKeptSamples);
    WriteWholeFile(settings / "quendrel.conf", "[energy]\nkeptSamples=20\n");
    // The value changes as soon as the file is rewritten, so it is read at each call and not kept
    // from the first one.
    EXPECT_EQ(EnergyKeptSamples(), 20u);
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    RunSteps(form, 60);
    EnergyWindow& window = *form.EnergyForm;
    EXPECT_LE(window.series().samples().size(), 20u);
    EXPECT_EQ(window.series().samples().back().step, StepNumber);
    window.ShowNow();
    // The plot keeps its own points: after a run to step 60 it holds 61, while the series is down
    // to 20 samples or fewer.
    EXPECT_EQ(window.TotalCurve->count(), StepNumber + 1) << "the plot keeps every step";
}

TEST_F(EnergyWindowTest, RecordTrajectoryWritesAFrameEveryNStepsAndNamesTheFileAtTheEnd) {
    TMainForm& form = OpenWindowWithTestModel();
    const std::string name = files().File("run.xyz");
    // Two dialogs are answered in advance: the file name first, then the dialog with the step
    // interval, set to 4 here.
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
    // With an interval of 4 a run to step 9 has frames at 0, 4 and 8. Ending the recording must
    // not add the odd last step.
    for (const char* step : {" step=0 ", " step=4 ", " step=8 "})
        EXPECT_NE(text.find(step), std::string::npos) << step;
    EXPECT_EQ(text.find(" step=9 "), std::string::npos);
    // During the recording the frames stand in a file ending in .part; none may stay behind once
    // it has its final name.
    for (const auto& entry : std::filesystem::directory_iterator(files().path()))
        EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
}

TEST_F(EnergyWindowTest, RecordTrajectoryRefusesTheModelsOwnFile) {
    TMainForm& form = OpenWindowWithTestModel();
    const std::string model = FileName;
    const std::string before = ReadWholeFile(model);
    seam().fileDialogAnswers.push_back(model);
    form.RecordTrajectory1->trigger();
    EXPECT_TRUE(seam().questions.empty()) << "refused before asking to replace it";
    EXPECT_FALSE(form.RecordTrajectory1->isChecked());
    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(seam().errors[0], "Cannot record into " + model + ": it is the model's file.");
    // A run after the refusal shows that no recorder was left active that would write frames over
    // the model.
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
    // Step 0 is recorded whatever interval the dialog proposes, so this check does not depend on
    // its default.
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
    // A folder with something in it cannot be removed or replaced like an empty one, so giving the
    // recording its name is bound to fail.
    std::filesystem::create_directory(name + "/inside");
    form.Exit1->trigger();
    // The failure is reported once and does not keep the program open.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(seam().errors.size(), 1u);
}

// Ctrl+click on two dots: the measurement in the energy window, and the
// picture is not turned.
TEST_F(EnergyWindowTest, CtrlClickOnTwoDotsMeasuresThemWithoutTurningThePicture) {
    TMainForm& form = OpenWindowWithTestModel();
    // The screen coordinates are filled in when the picture is drawn, so the test waits until
    // point 1 has some.
    ASSERT_TRUE(WaitUntil([] { return ScreenX[1] != 0 || ScreenY[1] != 0; }));
    const Extended theta = Theta, psi = Psi, phi = Phi;
    const Extended downX = form.LeftDownX;
    // Two points whose dots are on top at their pixels.
    std::vector<int> visible;
    for (int i = 1; i <= kMaxTaons && visible.size() < 2; ++i) {
        // A dot covered by another would lead the click to the wrong point, so just dots that are
        // found at their own pixel are taken.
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
    // The energy window was not opened before: measuring has to create and show it.
    ASSERT_NE(form.EnergyForm, nullptr);
    EXPECT_TRUE(form.EnergyForm->isVisible());
    EXPECT_EQ(form.EnergyForm->Measurement->text(),
              PointPicker::MeasurementText(visible[0], visible[1]));
    EXPECT_TRUE(form.EnergyForm->Measurement->text().startsWith(
        QStringLiteral("Points %1 and %2").arg(visible[0]).arg(visible[1])));
    EXPECT_EQ(Theta, theta);
    EXPECT_EQ(Psi, psi);
    EXPECT_EQ(Phi, phi);
    // An ordinary press notes where it happened, to turn the picture from there. The unchanged
    // value shows that the Ctrl+click never began a turn.
    EXPECT_EQ(form.LeftDownX, downX);
}

TEST_F(EnergyWindowTest, TheTooltipOfADotNamesThePointAndItsValues) {
    OpenWindowWithTestModel();
    const QString tip = PointPicker::TipText(58);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Point 58 (held)\nposition (")));
    EXPECT_TRUE(tip.contains(QString::fromStdString(FormatGeneral(PosX[58]))));
    // Point 3 is not held, so the line break follows its number directly; for point 58 "(held)"
    // comes in between.
    EXPECT_TRUE(PointPicker::TipText(3).startsWith(QStringLiteral("Point 3\n")));
}

}  // namespace
}  // namespace quendrel::testing
