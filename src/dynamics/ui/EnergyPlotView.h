// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A panel of the energy window's plot that the mouse zooms and pans along
// the step axis: the wheel zooms in and out around the step under the
// mouse, dragging with the left button on the plot area moves the steps
// shown, and a double click there shows the whole series again; a click on
// a legend entry is the legend's. The window does the zooming; the
// panel only says what the mouse asked for, in steps.

#include <vector>

#include <QChartView>
#include <QString>

namespace quendrel {

// An event drawn across the plot: a vertical line at its step, with its
// name when the panel names its events.
struct EventLine {
    double step;
    QString name;
};

class EnergyPlotView : public QChartView {
    Q_OBJECT

  public:
    explicit EnergyPlotView(QChart* chart, QWidget* parent = nullptr);

    // The events drawn across the plot area from now on; named: with their
    // names at the top (where two would overlap, the later only).
    void ShowEventLines(std::vector<EventLine> lines, bool named);
    const std::vector<EventLine>& eventLines() const { return eventLines_; }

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
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    QPointF ChartPoint(QPointF position) const;
    double StepAt(QPointF position) const;
    bool OnPlotArea(QPointF position) const;

    std::vector<EventLine> eventLines_;
    bool namedEvents_ = false;
    bool dragging_ = false;
    double dragStep_ = 0;
};

}  // namespace quendrel
