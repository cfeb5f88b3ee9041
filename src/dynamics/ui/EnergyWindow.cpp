// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/EnergyWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include <QChart>
#include <QCursor>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include "dynamics/ui/EnergyPlotView.h"
#include "files/EnergyCsv.h"
#include "files/ReplaceFile.h"
#include "model/NumberText.h"
#include "widgets/FrameThrottle.h"

namespace quendrel {

namespace {

// During a run the figures change at every step, too fast to read, and the
// plot's curves move by a pixel now and then; drawing them at every frame of
// the screen costs a run several per cent of its speed. The figures are shown
// about ten times a second, the plot twice, the run's last step always.
constexpr int kFramesPerFigures = 6;
constexpr int kFramesPerPlot = 30;

// Intervals between ticks at most, along the steps and along the values.
constexpr int kStepTicks = 8;
constexpr int kValueTicks = 6;
// A panel's least height, in lines of its font: the legend, a few value
// labels, the step labels and the axis title.
constexpr int kPanelLines = 10;
// The undone stretch of a curve, faded.
constexpr double kUndoneAlpha = 0.3;
// The fewest steps a zoom shows.
constexpr double kNarrowestView = 4;

// A figure's label is as wide as the longest number it can show, so that a
// run's changing figures never lay the window out again and redraw the plot.
// Plain labels: a selectable one lays its text out as a document at every
// change, which a run's frames cannot afford.
QLabel* AddFigure(QFormLayout* form, const char* name) {
    auto* value = new QLabel(QStringLiteral("-"));
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(
        QString::fromStdString(FormatGeneral(-1.23456789012345678e-4000L)) + QStringLiteral("  ")));
    value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    form->addRow(QString::fromLatin1(name), value);
    return value;
}

QString Shown(Extended value) {
    return QString::fromStdString(FormatGeneral(value));
}

QLineSeries* NewCurve(const char* name) {
    auto* curve = new QLineSeries;
    curve->setName(QString::fromUtf8(name));
    return curve;
}

// Round ticks over the axis's range, anchored at 0, at least fewest apart.
// The new range with the old interval, or the old range with the new
// interval, could ask for millions of ticks: a wider interval goes first, a
// narrower one after the range.
void SetRoundTicks(QValueAxis* axis, double first, double last, int maxTicks, double fewest = 0) {
    const double interval = std::max(RoundTickInterval(last - first, maxTicks), fewest);
    axis->setTickAnchor(0);
    const bool wider = interval >= axis->tickInterval();
    if (wider)
        axis->setTickInterval(interval);
    axis->setRange(first, last);
    if (!wider)
        axis->setTickInterval(interval);
}

// Whole steps: the labels never repeat a step.
void SetStepTicks(QValueAxis* axis, double first, double last) {
    SetRoundTicks(axis, first, last, kStepTicks, 1);
}

// Labels that tell neighbouring ticks apart: as many decimals as the
// interval needs (a tick at 0 computed as -0.4 + 4 x 0.1 reads 0, not
// -2.8e-17), or significant digits for very large or finely divided values.
QString ValueLabelFormat(double low, double high, double interval) {
    constexpr int kMostDecimals = 10;
    constexpr double kLargest = 1e9;
    const double largest = std::max({std::abs(low), std::abs(high), interval});
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(interval) - 1e-9)));
    if (decimals <= kMostDecimals && largest < kLargest)
        return QStringLiteral("%.%1f").arg(decimals);
    const int digits =
        static_cast<int>(std::floor(std::log10(largest)) - std::floor(std::log10(interval))) + 2;
    return QStringLiteral("%.%1g").arg(std::clamp(digits, 6, 17));
}

// The values' axis over [low, high] with a margin: a flat curve gets a
// range of its own around its value, so that a label names it.
void SetValueTicks(QValueAxis* axis, double low, double high) {
    const double size = std::max(std::abs(low), std::abs(high));
    const double margin = high - low > size * 1e-12
                              ? std::max({(high - low) * 0.05, size * 1e-12, 1e-10})
                              : std::max(size * 1e-3, 1e-3);
    SetRoundTicks(axis, low - margin, high + margin, kValueTicks);
    const QString format = ValueLabelFormat(low - margin, high + margin, axis->tickInterval());
    axis->setLabelFormat(format);
    // The axis adds the interval tick after tick: the tick at 0 comes out a
    // rounding error either side of it. Anchored a billionth of an interval
    // above 0 it stays above, and reads 0 rather than -0 with decimals.
    if (format.endsWith(u'f'))
        axis->setTickAnchor(axis->tickInterval() * 1e-9);
}

// A legend entry of a hidden curve is shown faded, its mark and its name.
void FadeMarker(QLegendMarker* marker, bool visible) {
    const double alpha = visible ? 1.0 : 0.3;
    QColor label = marker->labelBrush().color();
    label.setAlphaF(alpha);
    marker->setLabelBrush(label);
    QColor mark = marker->brush().color();
    mark.setAlphaF(alpha);
    marker->setBrush(mark);
    QColor edge = marker->pen().color();
    edge.setAlphaF(alpha);
    marker->setPen(QPen(edge));
}

// Shown or hidden with its curve, a faded line stays out of the legend
// (which shows the entry of a series whenever the series is shown).
void ShowFaded(QXYSeries* line, bool visible) {
    line->setVisible(visible);
    for (QLegendMarker* marker : line->chart()->legend()->markers(line))
        marker->setVisible(false);
}

// The colour the curves are drawn on: the plot area's own, or the chart's
// (a gradient's first colour in the default theme).
QColor PlotBackground(const QChart& chart) {
    const QBrush brush = chart.isPlotAreaBackgroundVisible() ? chart.plotAreaBackgroundBrush()
                                                             : chart.backgroundBrush();
    if (brush.style() == Qt::SolidPattern)
        return brush.color();
    if (brush.gradient() && !brush.gradient()->stops().isEmpty())
        return brush.gradient()->stops().front().second;
    return Qt::white;
}

// A curve's undone stretch: in its colour faded into the plot's background
// (opaque: a line's segments overlap where it turns).
QLineSeries* NewUndone(const QXYSeries& curve) {
    auto* undone = new QLineSeries;
    const QColor line = curve.color();
    const QColor back = PlotBackground(*curve.chart());
    const auto faded = [](int from, int to) {
        return static_cast<int>(std::lround(to + kUndoneAlpha * (from - to)));
    };
    QPen pen = curve.pen();
    pen.setColor(QColor(faded(line.red(), back.red()), faded(line.green(), back.green()),
                        faded(line.blue(), back.blue())));
    undone->setPen(pen);
    return undone;
}

// A chart draws its series in the order they were added: the lines go
// first, the chart's series after them again, in their order and colours.
void DrawBeneath(QChart& chart, const std::vector<QLineSeries*>& lines) {
    const QList<QAbstractSeries*> above = chart.series();
    std::vector<QColor> colours;
    for (QAbstractSeries* series : above) {
        colours.push_back(static_cast<QXYSeries*>(series)->color());
        chart.removeSeries(series);
    }
    for (QLineSeries* line : lines)
        chart.addSeries(line);
    for (qsizetype k = 0; k < above.size(); ++k) {
        chart.addSeries(above[k]);
        static_cast<QXYSeries*>(above[k])->setColor(colours[static_cast<std::size_t>(k)]);
    }
}

std::vector<PlotPoint> OnlyIn(const std::vector<PlotPoint>& points, bool zoomed, double first,
                              double last) {
    return zoomed ? PointsInRange(points, first, last) : points;
}

}  // namespace

EnergyWindow::EnergyWindow(const EnergyRecord& record, QWidget* parent)
    : QWidget(parent, Qt::Window), record_(record), series_(record.series()) {
    setObjectName(QStringLiteral("EnergyWindow"));
    setWindowTitle(QStringLiteral("Energy"));
    resize(600, 680);
    BuildFigures();
    BuildPlot();
    BuildButtons();
    figureFrames_ = new FrameThrottle(
        *this, [this] { ShowFigures(); }, kFramesPerFigures);
    plotFrames_ = new FrameThrottle(
        *this, [this] { ShowPlot(); }, kFramesPerPlot);
}

void EnergyWindow::BuildFigures() {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    StepValue = AddFigure(form, "Step");
    KineticValue = AddFigure(form, "Kinetic energy K");
    PotentialValue = AddFigure(form, "Potential energy V");
    TotalValue = AddFigure(form, "Total energy E");
    RemovedValue = AddFigure(form, "Removed by cooling");
    AddedValue = AddFigure(form, "Added by warming");
    BalanceValue = AddFigure(form, "Balance E - E0 + removed - added");
    Measurement = new QLabel(QStringLiteral("Ctrl+click two points to measure them."));
    Measurement->setWordWrap(true);
    layout->addLayout(form);
    layout->addWidget(Measurement);
}

EnergyPlotView* EnergyWindow::AddPanel(QChart* chart, QValueAxis*& stepAxis, QValueAxis*& valueAxis,
                                       const QString& valueTitle,
                                       const std::vector<QXYSeries*>& curves,
                                       std::size_t withUndone) {
    stepAxis = new QValueAxis;
    stepAxis->setTitleText(QStringLiteral("steps"));
    stepAxis->setLabelFormat(QStringLiteral("%.0f"));
    stepAxis->setTickType(QValueAxis::TicksDynamic);
    valueAxis = new QValueAxis;
    valueAxis->setTitleText(valueTitle);
    valueAxis->setLabelFormat(QStringLiteral("%.6g"));
    valueAxis->setTickType(QValueAxis::TicksDynamic);
    chart->addAxis(stepAxis, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    for (QXYSeries* curve : curves)
        chart->addSeries(curve);
    // The first curves' undone stretches, in the order of EnergyCurve.
    std::vector<QLineSeries*> undone;
    for (std::size_t k = 0; k < withUndone; ++k) {
        undone.push_back(NewUndone(*curves[k]));
        plotted_.push_back({curves[k], undone.back(), static_cast<EnergyCurve>(plotted_.size())});
    }
    DrawBeneath(*chart, undone);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(stepAxis);
        series->attachAxis(valueAxis);
    }
    for (QLineSeries* line : undone)
        ShowFaded(line, true);
    for (QLegendMarker* marker : chart->legend()->markers()) {
        connect(marker, &QLegendMarker::clicked, this,
                [this, marker] { ToggleCurve(static_cast<QXYSeries*>(marker->series())); });
    }
    // The room goes to the plot and its labels, not to margins.
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    auto* view = new EnergyPlotView(chart, this);
    view->setMinimumHeight(kPanelLines * view->fontMetrics().height());
    connect(view, &EnergyPlotView::ZoomAsked, this, &EnergyWindow::ZoomSteps);
    connect(view, &EnergyPlotView::PanAsked, this, &EnergyWindow::PanSteps);
    connect(view, &EnergyPlotView::ResetAsked, this, &EnergyWindow::ShowWholeSeries);
    layout()->addWidget(view);
    return view;
}

void EnergyWindow::BuildPlot() {
    KineticCurve = NewCurve("K");
    PotentialCurve = NewCurve("V");
    TotalCurve = NewCurve("E");
    Events = new QScatterSeries;
    Events->setName(QStringLiteral("events"));
    Events->setMarkerSize(9);
    Plot = AddPanel(new QChart, StepAxis, EnergyAxis, QStringLiteral("energy"),
                    {KineticCurve, PotentialCurve, TotalCurve, Events}, 3);
    connect(Events, &QScatterSeries::hovered, this, [this](const QPointF& point, bool entered) {
        if (entered)
            QToolTip::showText(QCursor::pos(), EventTipAt(point), Plot);
        else
            QToolTip::hideText();
    });
    DriftCurve = NewCurve("E \u2212 E\u2080");
    BalanceCurve = NewCurve("balance");
    DriftPlot = AddPanel(new QChart, DriftStepAxis, DriftAxis, QStringLiteral("E \u2212 E\u2080"),
                         {DriftCurve, BalanceCurve}, 2);
}

QLineSeries* EnergyWindow::UndoneOf(const QXYSeries* curve) const {
    for (const PlottedCurve& plotted : plotted_) {
        if (plotted.curve == curve)
            return plotted.undone;
    }
    return nullptr;
}

void EnergyWindow::BuildButtons() {
    WholeButton = new QPushButton(QStringLiteral("Whole Series"), this);
    WholeButton->setToolTip(
        QStringLiteral("Show every step again (the wheel zooms, a drag moves the steps)"));
    ClearButton = new QPushButton(QStringLiteral("Clear"), this);
    ClearButton->setToolTip(QStringLiteral("Forget the series and start it again"));
    auto* row = new QHBoxLayout;
    row->addWidget(WholeButton);
    row->addWidget(ClearButton);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    SaveButton = new QPushButton(QStringLiteral("Save CSV ..."), this);
    layout()->addWidget(SaveButton);
    connect(WholeButton, &QPushButton::clicked, this, [this] { ShowWholeSeries(); });
    connect(ClearButton, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { emit ClearAsked(); }); });
    connect(SaveButton, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { SaveClick(); }); });
}

void EnergyWindow::ShowCleared() {
    zoomed_ = false;
    ShowNow();
}

void EnergyWindow::ShowNow() {
    figureFrames_->PresentNow();
    plotFrames_->PresentNow();
}

void EnergyWindow::ShowFrame() {
    figureFrames_->Request();
    plotFrames_->Request();
}

void EnergyWindow::ShowStep(std::optional<EnergySample> sample) {
    shownStep_ = std::move(sample);
    figureFrames_->PresentNow();
}

void EnergyWindow::ShowFigures() {
    if (series_.samples().empty())
        return;
    const EnergySample& shown = shownStep_ ? *shownStep_ : series_.samples().back();
    StepValue->setText(QString::number(shown.step));
    KineticValue->setText(Shown(shown.kinetic));
    PotentialValue->setText(Shown(shown.potential));
    TotalValue->setText(Shown(shown.total));
    RemovedValue->setText(Shown(shown.removed));
    AddedValue->setText(Shown(shown.added));
    BalanceValue->setText(Shown(shownStep_ ? series_.BalanceOf(shown) : series_.Balance()));
}

std::pair<double, double> EnergyWindow::ShownSteps() const {
    if (zoomed_)
        return {viewFirst_, viewLast_};
    const auto [first, last] = record_.plot().Steps();
    return {static_cast<double>(first), static_cast<double>(std::max(last, first + 1))};
}

void EnergyWindow::ZoomSteps(double factor, double anchorStep) {
    if (series_.samples().empty() || !(factor > 0))
        return;
    const auto [first, last] = ShownSteps();
    const double span = std::max((last - first) / factor, kNarrowestView);
    const double ratio = last > first ? (anchorStep - first) / (last - first) : 0.5;
    viewFirst_ = anchorStep - ratio * span;
    viewLast_ = viewFirst_ + span;
    zoomed_ = true;
    ShowPlot();
}

void EnergyWindow::PanSteps(double steps) {
    if (series_.samples().empty())
        return;
    std::tie(viewFirst_, viewLast_) = ShownSteps();
    zoomed_ = true;
    viewFirst_ += steps;
    viewLast_ += steps;
    ShowPlot();
}

void EnergyWindow::ShowWholeSeries() {
    zoomed_ = false;
    ShowPlot();
}

void EnergyWindow::ToggleCurve(QXYSeries* curve) {
    curve->setVisible(!curve->isVisible());
    if (QLineSeries* undone = UndoneOf(curve))
        ShowFaded(undone, curve->isVisible());
    for (QLegendMarker* marker : curve->chart()->legend()->markers(curve)) {
        marker->setVisible(true);
        FadeMarker(marker, curve->isVisible());
    }
    ShowPlot();
}

std::vector<PlotPoint> EnergyWindow::CurvePoints(EnergyCurve which) const {
    return zoomed_ ? CurveInRange(series_, which, viewFirst_, viewLast_)
                   : record_.plot().Points(which);
}

std::vector<PlotPoint> EnergyWindow::UndonePoints(EnergyCurve which) const {
    return OnlyIn(record_.plot().Undone(which), zoomed_, viewFirst_, viewLast_);
}

// The curves first to last of EnergyCurve and their undone stretches, their
// value axis fitted to the visible ones.
void EnergyWindow::ShowCurves(QValueAxis* valueAxis, EnergyCurve first, EnergyCurve last) {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    const auto [firstStep, lastStep] = ShownSteps();
    for (int c = static_cast<int>(first); c <= static_cast<int>(last); ++c) {
        const PlottedCurve& plotted = plotted_[static_cast<std::size_t>(c)];
        for (auto [line, points] : {std::pair{plotted.curve, CurvePoints(plotted.which)},
                                    std::pair<QXYSeries*, std::vector<PlotPoint>>{
                                        plotted.undone, UndonePoints(plotted.which)}}) {
            QList<QPointF> list;
            list.reserve(static_cast<qsizetype>(points.size()));
            for (const PlotPoint& point : points) {
                const auto step = static_cast<double>(point.step);
                list.append(QPointF(step, point.value));
                if (line->isVisible() && step >= firstStep && step <= lastStep) {
                    low = std::min(low, point.value);
                    high = std::max(high, point.value);
                }
            }
            line->replace(list);
        }
    }
    if (!(low <= high))
        low = high = 0;
    SetValueTicks(valueAxis, low, high);
}

void EnergyWindow::ShowEvents() {
    QList<QPointF> points;
    std::vector<EventLine> lines;
    eventTips_.clear();
    for (std::size_t index : series_.eventIndices()) {
        const EnergySample& sample = series_.samples()[index];
        const auto step = static_cast<double>(sample.step);
        points.append(QPointF(step, static_cast<double>(sample.total)));
        const QString name = QString::fromStdString(series_.EventName(sample));
        eventTips_.push_back(QStringLiteral("%1 at step %2").arg(name).arg(sample.step));
        lines.push_back({step, name});
    }
    Events->replace(points);
    DriftPlot->ShowEventLines(lines, false);
    Plot->ShowEventLines(std::move(lines), true);
}

QString EnergyWindow::EventTipAt(const QPointF& point) const {
    const QList<QPointF> points = Events->points();
    // The marker nearest to the point, measured on the screen's scale.
    qsizetype nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    const double stepScale = std::max(StepAxis->max() - StepAxis->min(), 1e-300);
    const double valueScale = std::max(EnergyAxis->max() - EnergyAxis->min(), 1e-300);
    for (qsizetype k = 0; k < points.size() && k < static_cast<qsizetype>(eventTips_.size()); ++k) {
        const double dx = (points[k].x() - point.x()) / stepScale;
        const double dy = (points[k].y() - point.y()) / valueScale;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = k;
        }
    }
    return nearest < 0 ? QString() : eventTips_[static_cast<std::size_t>(nearest)];
}

void EnergyWindow::ShowPlot() {
    if (series_.samples().empty())
        return;
    const auto [first, last] = ShownSteps();
    ShowCurves(EnergyAxis, EnergyCurve::Kinetic, EnergyCurve::Total);
    ShowCurves(DriftAxis, EnergyCurve::Drift, EnergyCurve::Balance);
    ShowEvents();
    SetStepTicks(StepAxis, first, last);
    SetStepTicks(DriftStepAxis, first, last);
}

void EnergyWindow::SaveClick() {
    const std::optional<std::string> name =
        platform::RunExportDialog(this, saveMemory_,
                                  {QStringLiteral("Save Energy"), QStringLiteral("csv"),
                                   QStringLiteral("CSV files (*.csv)")});
    if (!name)
        return;
    std::vector<EnergyRow> rows;
    rows.reserve(series_.samples().size());
    for (const EnergySample& s : series_.samples()) {
        rows.push_back(
            {s.step, s.kinetic, s.potential, s.total, s.removed, s.added, series_.EventName(s)});
    }
    ReplaceFileContents(*name, EnergyCsvWithEvents(rows));
}

}  // namespace quendrel
