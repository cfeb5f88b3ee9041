// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/EnergyPlotView.h"

#include <cmath>
#include <limits>
#include <utility>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace quendrel {

namespace {

// One notch of the wheel zooms by this factor.
constexpr double kZoomPerNotch = 1.25;
// Qt gives wheel turns in eighths of a degree: 120 is the 15 degrees of a usual notch.
constexpr int kNotch = 120;

}  // namespace

EnergyPlotView::EnergyPlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
}

QPointF EnergyPlotView::ChartPoint(QPointF position) const {
    return chart()->mapFromScene(mapToScene(position.toPoint()));
}

// mapToValue is given no series, so it reads the axes of the chart's first one: the chart needs a
// series with its axes attached.
double EnergyPlotView::StepAt(QPointF position) const {
    return chart()->mapToValue(ChartPoint(position)).x();
}

bool EnergyPlotView::OnPlotArea(QPointF position) const {
    return chart()->plotArea().contains(ChartPoint(position));
}

void EnergyPlotView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    // As a power, turns multiply up and undo each other: 240 gives 1.25 squared, 1.5625, and -120
    // gives 0.8. Touchpads that send less than a notch zoom by less.
    emit ZoomAsked(std::pow(kZoomPerNotch, static_cast<double>(delta) / kNotch),
                   StepAt(event->position()));
    event->accept();
}

// Only a press on the plot area takes hold of the steps: the legend's
// entries, around it, take their clicks themselves.
void EnergyPlotView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !OnPlotArea(event->position())) {
        QChartView::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragStep_ = StepAt(event->position());
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

// The step taken hold of stays under the mouse.
void EnergyPlotView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    const double step = StepAt(event->position());
    // dragStep_ stays as it was at the press, since the pan brings it back under the mouse. Held
    // at step 100 and now over 90, the mouse asks for +10; once the axis has moved, the same pixel
    // reads 100 again and nothing more is emitted.
    if (step != dragStep_)
        emit PanAsked(dragStep_ - step);
    event->accept();
}

void EnergyPlotView::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button leaves a drag with the left one going.
    if (event->button() != Qt::LeftButton || !dragging_) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    unsetCursor();
    event->accept();
}

void EnergyPlotView::ShowEventLines(std::vector<EventLine> lines, bool named) {
    eventLines_ = std::move(lines);
    namedEvents_ = named;
    viewport()->update();
}

void EnergyPlotView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    // The foreground is painted in scene coordinates, so the chart's own are mapped to them.
    const QRectF area = chart()->mapRectToScene(chart()->plotArea());
    const QFontMetricsF metrics(font());
    QColor colour = palette().color(QPalette::WindowText);
    colour.setAlphaF(0.6);
    painter->save();
    painter->setPen(QPen(colour, 1, Qt::DashLine));
    painter->setFont(font());
    // The later events' names first: where two would overlap, the later stands.
    double namedFrom = std::numeric_limits<double>::infinity();
    for (auto line = eventLines_.rbegin(); line != eventLines_.rend(); ++line) {
        const double x = chart()->mapToScene(chart()->mapToPosition(QPointF(line->step, 0))).x();
        if (x < area.left() - 0.5 || x > area.right() + 0.5)
            continue;
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        const double width = metrics.horizontalAdvance(line->name);
        // Right of the line where it fits, left of it at the right edge.
        const double left = x + 3 + width <= area.right() ? x + 3 : x - 3 - width;
        // A name must end 3 pixels before the last one drawn to its right. If that starts at 203,
        // a name 40 wide at 153 fits (196), one 50 wide does not (206). A name left out keeps its
        // line and does not move namedFrom. This relies on the lines coming in ascending steps.
        if (!namedEvents_ || line->name.isEmpty() || left + width + 3 > namedFrom)
            continue;
        painter->drawText(QPointF(left, area.top() + metrics.ascent() + 2), line->name);
        namedFrom = left;
    }
    painter->restore();
}

void EnergyPlotView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this in place of the second press, so no drag starts and the release after it goes
    // to the base class.
    if (event->button() == Qt::LeftButton && OnPlotArea(event->position())) {
        emit ResetAsked();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

}  // namespace quendrel
