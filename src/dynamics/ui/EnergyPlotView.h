// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A panel of the energy window's plot that the mouse zooms and pans along
// the step axis: the wheel zooms in and out around the step under the
// mouse, dragging with the left button moves the steps shown, and a double
// click shows the whole series again. The window does the zooming; the
// panel only says what the mouse asked for, in steps.

#include <QChartView>

namespace quendrel {

class EnergyPlotView : public QChartView {
    Q_OBJECT

  public:
    explicit EnergyPlotView(QChart* chart, QWidget* parent = nullptr);

  signals:
    // factor > 1 zooms in, keeping anchorStep where it is.
    void ZoomAsked(double factor, double anchorStep);
    // The steps shown move by steps (> 0: towards later steps).
    void PanAsked(double steps);
    void ResetAsked();

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    double StepAt(QPointF position) const;

    bool dragging_ = false;
    double dragStep_ = 0;
};

}  // namespace quendrel
