// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy window (View > Energy): the step, K, V, E, the energy removed by
// cooling and added by warming, the balance E - E0 + removed - added since
// the last event, and a plot over the steps in two panels: K, V and E with
// the events marked (each marker's tooltip names its event), and below the
// drift E - E0 and the balance, both counted from the last event. The wheel
// zooms, a drag pans, a double click or "Whole Series" shows everything
// again; a click on a curve's legend entry hides or shows the curve.
// "Clear" starts the series again. Not modal; it saves its series as CSV.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "dynamics/EnergyPlot.h"
#include "dynamics/EnergySeries.h"
#include "platform/Platform.h"
#include "session/Run.h"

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

class EnergyWindow : public QWidget, public session::RunObserver {
    Q_OBJECT

  public:
    explicit EnergyWindow(QWidget* parent = nullptr);

    // A run's step: sampled while the window is shown.
    void AfterStep(const session::StepDone& step) override;

    // Samples the published state as that of step; the figures reach the
    // screen with a run's frame (ShowFrame) or at once (ShowNow).
    void Sample(std::int64_t step);
    // Samples the state of step unless the last sample is of that state
    // already: the window shows the present state when it is opened again.
    void CatchUp(std::int64_t step);
    // Something changed the energy other than cooling or warming; name says
    // what ("Open", "Undo" ...).
    void MarkEvent(const QString& name) { series_.MarkEvent(name.toStdString()); }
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
    // "Clear": forgets the series and starts it again at the present state.
    void ClearClick();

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

    const EnergySeries& series() const { return series_; }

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

  private:
    void BuildFigures();
    void BuildPlot();
    void BuildButtons();
    EnergyPlotView* AddPanel(QChart* chart, QValueAxis*& stepAxis, QValueAxis*& valueAxis,
                             const QString& valueTitle, const std::vector<QXYSeries*>& curves);
    void ShowFigures();
    void ShowPlot();
    using PlottedCurve = std::pair<QXYSeries*, EnergyCurve>;
    void ShowCurves(QValueAxis* valueAxis, const std::vector<PlottedCurve>& curves);
    void ShowEvents();
    void AddSample(std::int64_t step);
    // The first and last step the plot shows (the series not empty).
    std::pair<double, double> ShownSteps() const;

    // What changes the energy between two steps without a step: a sample
    // whose step does not follow the last one, or whose parameters, dt,
    // scope, Construction or present points differ, comes after an event.
    struct Setting {
        std::int64_t step = -1;
        Extended timeStep = 0, a3 = 0, b3 = 0, c3 = 0, d3 = 0;
        bool taoscope = false, construction = false;
        std::uint64_t present = 0;
        bool operator==(const Setting&) const = default;
    };
    static Setting PresentSetting(std::int64_t step);
    bool ChangedSince(const Setting& now) const;

    EnergySeries series_;
    EnergyPlot plot_;
    FrameThrottle* figureFrames_;
    FrameThrottle* plotFrames_;
    Setting last_;
    std::optional<EnergySample> shownStep_;  // a past step the figures describe
    bool zoomed_ = false;
    double viewFirst_ = 0, viewLast_ = 0;  // the steps shown while zoomed
    std::vector<QString> eventTips_;       // of Events' points, in order
    platform::FileDialogMemory saveMemory_;
};

// The most samples the energy window keeps: energy/keptSamples in the
// settings file, 1,000,000 when missing or not a number of at least 16.
std::size_t EnergyKeptSamples();

}  // namespace quendrel
