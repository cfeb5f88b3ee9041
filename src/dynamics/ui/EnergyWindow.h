// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy window (View > Energy): the step, K, V, E, the energy removed by
// cooling and added by warming, the balance E - E0 + removed - added since
// the last event, and a plot of K, V and E over the steps with the events
// marked. Not modal; it saves its series as CSV.

#include <cstdint>

#include <QWidget>

#include "dynamics/EnergySeries.h"
#include "platform/Platform.h"

class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QXYSeries;
class QValueAxis;

namespace quendrel {

class FrameThrottle;

class EnergyWindow : public QWidget {
    Q_OBJECT

  public:
    explicit EnergyWindow(QWidget* parent = nullptr);

    // Samples the published state as that of step; the figures reach the
    // screen with a run's frame (ShowFrame) or at once (ShowNow).
    void Sample(std::int64_t step);
    // Samples the state of step unless the last sample is of that state
    // already: the window shows the present state when it is opened again.
    void CatchUp(std::int64_t step);
    // Something changed the energy other than cooling or warming.
    void MarkEvent() { series_.MarkEvent(); }
    // Shows the figures and the plot of the series as it is now.
    void ShowNow();
    // A run's frame: the figures and the plot as they are now, each at most
    // a few times a second (FrameThrottle), the last step included.
    void ShowFrame();
    // Asks for a file name and writes the series as CSV.
    void SaveClick();

    const EnergySeries& series() const { return series_; }

    QLabel *StepValue = nullptr, *KineticValue = nullptr, *PotentialValue = nullptr,
           *TotalValue = nullptr, *RemovedValue = nullptr, *AddedValue = nullptr,
           *BalanceValue = nullptr;
    QLabel* Measurement = nullptr;  // the last measurement of two points
    QChartView* Plot = nullptr;
    QLineSeries *KineticCurve = nullptr, *PotentialCurve = nullptr, *TotalCurve = nullptr;
    QScatterSeries* Events = nullptr;
    QPushButton* SaveButton = nullptr;

    // The most points each curve plots: about two per pixel of the plot's
    // width, the lowest and highest of each bucket of steps.
    static constexpr std::size_t kPlotPoints = 1000;

  private:
    void BuildFigures();
    void BuildPlot();
    void ShowFigures();
    void ShowPlot();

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
    FrameThrottle* figureFrames_;
    FrameThrottle* plotFrames_;
    Setting last_;
    QValueAxis *stepAxis_ = nullptr, *energyAxis_ = nullptr;
    platform::FileDialogMemory saveMemory_;
};

}  // namespace quendrel
