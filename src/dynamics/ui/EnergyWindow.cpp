// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/EnergyWindow.h"

#include <algorithm>
#include <vector>

#include <QChart>
#include <QChartView>
#include <QFormLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include "files/EnergyCsv.h"
#include "files/ReplaceFile.h"
#include "model/Global.h"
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

// One curve of the series over the samples, thinned for the plot: the step
// of a sample after an event (a model opened) may be lower than the one
// before, so the plot counts samples.
std::vector<PlotPoint> Curve(const EnergySeries& series, Extended EnergySample::*figure) {
    std::vector<PlotPoint> points;
    points.reserve(series.samples().size());
    std::int64_t index = 0;
    for (const EnergySample& sample : series.samples())
        points.push_back({index++, static_cast<double>(sample.*figure)});
    return ThinForPlot(points, EnergyWindow::kPlotPoints);
}

QList<QPointF> ToQt(const std::vector<PlotPoint>& points, double& low, double& high) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const PlotPoint& point : points) {
        list.append(QPointF(static_cast<double>(point.step), point.value));
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }
    return list;
}

}  // namespace

EnergyWindow::EnergyWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("EnergyWindow"));
    setWindowTitle(QStringLiteral("Energy"));
    resize(600, 560);
    BuildFigures();
    BuildPlot();
    SaveButton = new QPushButton(QStringLiteral("Save CSV ..."), this);
    layout()->addWidget(SaveButton);
    connect(SaveButton, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { SaveClick(); }); });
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

void EnergyWindow::BuildPlot() {
    auto* chart = new QChart;
    KineticCurve = new QLineSeries;
    KineticCurve->setName(QStringLiteral("K"));
    PotentialCurve = new QLineSeries;
    PotentialCurve->setName(QStringLiteral("V"));
    TotalCurve = new QLineSeries;
    TotalCurve->setName(QStringLiteral("E"));
    Events = new QScatterSeries;
    Events->setName(QStringLiteral("events"));
    Events->setMarkerSize(9);
    stepAxis_ = new QValueAxis;
    stepAxis_->setTitleText(QStringLiteral("sample"));
    stepAxis_->setLabelFormat(QStringLiteral("%.0f"));
    energyAxis_ = new QValueAxis;
    energyAxis_->setTitleText(QStringLiteral("energy"));
    chart->addAxis(stepAxis_, Qt::AlignBottom);
    chart->addAxis(energyAxis_, Qt::AlignLeft);
    for (QXYSeries* series :
         {static_cast<QXYSeries*>(KineticCurve), static_cast<QXYSeries*>(PotentialCurve),
          static_cast<QXYSeries*>(TotalCurve), static_cast<QXYSeries*>(Events)}) {
        chart->addSeries(series);
        series->attachAxis(stepAxis_);
        series->attachAxis(energyAxis_);
    }
    Plot = new QChartView(chart, this);
    Plot->setMinimumHeight(260);
    layout()->addWidget(Plot);
}

EnergyWindow::Setting EnergyWindow::PresentSetting(std::int64_t step) {
    Setting setting{step, TimeStep, A3, B3, C3, D3, controls::Taoscope, controls::Construction, 0};
    for (int i = 1; i <= kMaxTaons; ++i)
        setting.present |= IsGravon[i] ? std::uint64_t{1} << i : 0;
    return setting;
}

bool EnergyWindow::ChangedSince(const Setting& now) const {
    Setting expected = last_;
    expected.step += 1;
    return !(expected == now);
}

void EnergyWindow::Sample(std::int64_t step) {
    const Setting now = PresentSetting(step);
    if (ChangedSince(now))
        series_.MarkEvent();
    last_ = now;
    series_.SampleNow(step);
}

void EnergyWindow::CatchUp(std::int64_t step) {
    if (series_.samples().empty() || series_.EventPending() || !(PresentSetting(step) == last_))
        Sample(step);
}

void EnergyWindow::ShowNow() {
    figureFrames_->PresentNow();
    plotFrames_->PresentNow();
}

void EnergyWindow::ShowFrame() {
    figureFrames_->Request();
    plotFrames_->Request();
}

void EnergyWindow::ShowFigures() {
    if (series_.samples().empty())
        return;
    const EnergySample& last = series_.samples().back();
    StepValue->setText(QString::number(last.step));
    KineticValue->setText(Shown(last.kinetic));
    PotentialValue->setText(Shown(last.potential));
    TotalValue->setText(Shown(last.total));
    RemovedValue->setText(Shown(last.removed));
    AddedValue->setText(Shown(last.added));
    BalanceValue->setText(Shown(series_.Balance()));
}

void EnergyWindow::ShowPlot() {
    if (series_.samples().empty())
        return;
    double low = 0, high = 0;
    KineticCurve->replace(ToQt(Curve(series_, &EnergySample::kinetic), low, high));
    PotentialCurve->replace(ToQt(Curve(series_, &EnergySample::potential), low, high));
    TotalCurve->replace(ToQt(Curve(series_, &EnergySample::total), low, high));
    QList<QPointF> events;
    const std::vector<EnergySample>& samples = series_.samples();
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (samples[k].afterEvent)
            events.append(QPointF(static_cast<double>(k), static_cast<double>(samples[k].total)));
    }
    Events->replace(events);
    const double margin = std::max(1e-9, (high - low) * 0.05);
    energyAxis_->setRange(low - margin, high + margin);
    stepAxis_->setRange(0, static_cast<double>(std::max<std::size_t>(samples.size() - 1, 1)));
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
    for (const EnergySample& s : series_.samples())
        rows.push_back({s.step, s.kinetic, s.potential, s.total, s.removed, s.added});
    ReplaceFileContents(*name, EnergyCsv(rows));
}

}  // namespace quendrel
