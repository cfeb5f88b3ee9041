// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy window (View > Energy): the step, K, V, E, the energy removed by
// cooling and added by warming, the balance E - E0 + removed - added since
// the last event, and a plot over the steps in two panels: K, V and E with
// the events marked (each marker's tooltip names its event, a line across
// both panels at its step its name), and below the drift E - E0 and the
// balance, both counted from the last event. Each sample is drawn at its
// step: after an undo the steps it took back are drawn again by the run
// that follows, the undone ones faded. The wheel zooms, a drag pans, a
// double click or "Whole Series" shows everything again; a click on a
// curve's legend entry hides or shows the curve (the entry fades).
// "Clear" asks for the series to start again. Not modal; it saves its series
// as CSV. The series is the window face's (EnergyRecord), kept whether or not
// the window is open.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "dynamics/EnergyPlot.h"
#include "dynamics/EnergySeries.h"
#include "dynamics/ui/EnergyRecord.h"
#include "platform/Platform.h"

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QXYSeries;
class QValueAxis;

namespace quendrel {

class EnergyPlotView;
class FrameThrottle;

class EnergyWindow : public QWidget {
    Q_OBJECT

  public:
    // The window shows record's series; the figures reach the screen with a
    // run's frame (ShowFrame) or at once (ShowNow).
    explicit EnergyWindow(const EnergyRecord& record, QWidget* parent = nullptr);

    // Shows the figures and the plot of the series as it is now.
    void ShowNow();
    // The figures describe sample, the step the main window shows, instead of
    // the series' last sample (std::nullopt: the last sample again). The
    // series and its plot stay those of the run.
    void ShowStep(std::optional<EnergySample> sample);
    // A run's frame: the figures and the plot as they are now, each at most
    // a few times a second (FrameThrottle), the last step included.
    void ShowFrame();
    // Asks for a file name and writes the series as CSV, events included.
    void SaveClick();
    // The series started again: the whole of it shown.
    void ShowCleared();

    // The plot's steps: factor > 1 zooms in around anchorStep; a pan moves
    // the steps shown; the reset shows the whole series and follows it again.
    void ZoomSteps(double factor, double anchorStep);
    void PanSteps(double steps);
    void ShowWholeSeries();
    bool Zoomed() const { return zoomed_; }
    // Hides or shows a curve, as a click on its legend entry does.
    void ToggleCurve(QXYSeries* curve);
    // The tooltip of the event marker at point ("" when there is none).
    QString EventTipAt(const QPointF& point) const;
    // The faded line of curve's undone stretch.
    QLineSeries* UndoneOf(const QXYSeries* curve) const;

    const EnergySeries& series() const { return record_.series(); }

    QLabel *StepValue = nullptr, *KineticValue = nullptr, *PotentialValue = nullptr,
           *TotalValue = nullptr, *RemovedValue = nullptr, *AddedValue = nullptr,
           *BalanceValue = nullptr;
    QLabel* Measurement = nullptr;        // the last measurement of two points
    EnergyPlotView* Plot = nullptr;       // K, V, E and the events
    EnergyPlotView* DriftPlot = nullptr;  // E - E0 and the balance
    QLineSeries *KineticCurve = nullptr, *PotentialCurve = nullptr, *TotalCurve = nullptr;
    QLineSeries *DriftCurve = nullptr, *BalanceCurve = nullptr;
    QScatterSeries* Events = nullptr;
    QValueAxis *StepAxis = nullptr, *EnergyAxis = nullptr;
    QValueAxis *DriftStepAxis = nullptr, *DriftAxis = nullptr;
    QPushButton* WholeButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* SaveButton = nullptr;

  signals:
    // "Clear": the series is to start again at the present state.
    void ClearAsked();

  private:
    void BuildFigures();
    void BuildPlot();
    void BuildButtons();
    // A panel of curves, the first withUndone of them (the next ones of
    // EnergyCurve) with the faded line of their undone stretch.
    EnergyPlotView* AddPanel(QChart* chart, QValueAxis*& stepAxis, QValueAxis*& valueAxis,
                             const QString& valueTitle, const std::vector<QXYSeries*>& curves,
                             std::size_t withUndone);
    void ShowFigures();
    void ShowPlot();
    // A curve, the faded line of its undone stretch, and what they show.
    struct PlottedCurve {
        QXYSeries* curve;
        QLineSeries* undone;
        EnergyCurve which;
    };
    void ShowCurves(QValueAxis* valueAxis, EnergyCurve first, EnergyCurve last);
    std::vector<PlotPoint> CurvePoints(EnergyCurve which) const;
    std::vector<PlotPoint> UndonePoints(EnergyCurve which) const;
    void ShowEvents();
    // The first and last step the plot shows (the series not empty).
    std::pair<double, double> ShownSteps() const;

    const EnergyRecord& record_;
    const EnergySeries& series_;
    FrameThrottle* figureFrames_;
    FrameThrottle* plotFrames_;
    std::optional<EnergySample> shownStep_;  // a past step the figures describe
    bool zoomed_ = false;
    double viewFirst_ = 0, viewLast_ = 0;  // the steps shown while zoomed
    std::vector<QString> eventTips_;       // of Events' points, in order
    std::vector<PlottedCurve> plotted_;    // in the order of EnergyCurve
    platform::FileDialogMemory saveMemory_;
};

}  // namespace quendrel
