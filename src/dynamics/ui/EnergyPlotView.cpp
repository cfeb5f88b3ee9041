// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/EnergyPlotView.h"

#include <cmath>

#include <QMouseEvent>
#include <QWheelEvent>

namespace quendrel {

namespace {

// One notch of the wheel zooms by this factor.
constexpr double kZoomPerNotch = 1.25;
constexpr int kNotch = 120;

}  // namespace

EnergyPlotView::EnergyPlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
}

double EnergyPlotView::StepAt(QPointF position) const {
    return chart()->mapToValue(chart()->mapFromScene(mapToScene(position.toPoint()))).x();
}

void EnergyPlotView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    emit ZoomAsked(std::pow(kZoomPerNotch, static_cast<double>(delta) / kNotch),
                   StepAt(event->position()));
    event->accept();
}

void EnergyPlotView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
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
    if (step != dragStep_)
        emit PanAsked(dragStep_ - step);
    event->accept();
}

void EnergyPlotView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    unsetCursor();
    event->accept();
}

void EnergyPlotView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit ResetAsked();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

}  // namespace quendrel
