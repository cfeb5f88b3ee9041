// SPDX-License-Identifier: GPL-3.0-or-later
// The energy series of the energy window: the balance from each event, the
// bound on its samples, and what the plot makes of long series.

#include "dynamics/EnergySeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/Energy.h"
#include "dynamics/EnergyPlot.h"
#include "dynamics/Integration.h"

namespace quendrel {
namespace {

EnergySample Sample(std::int64_t step, Extended total, Extended removed, Extended added) {
    return {step, 0, total, total, removed, added};
}

TEST(EnergySeries, BalanceStartsAgainFromEachEvent) {
    EnergySeries series;
    series.Add(Sample(0, 10, 0, 0));
    series.Add(Sample(1, 9, 1, 0));
    EXPECT_EQ(series.Balance(), 0);
    series.Add(Sample(2, 8.5L, 1, 0.25L));
    EXPECT_EQ(series.Balance(), -1.5L + 1 - 0.25L);
    series.MarkEvent("Open");
    series.Add(Sample(0, 100, 2, 0.25L));
    series.Add(Sample(1, 99, 3, 0.25L));
    EXPECT_EQ(series.Balance(), 0);
    EXPECT_TRUE(series.samples()[0].afterEvent);
    EXPECT_FALSE(series.samples()[1].afterEvent);
    EXPECT_TRUE(series.samples()[3].afterEvent);
    EXPECT_EQ(series.EventName(series.samples()[0]), "Start");
    EXPECT_EQ(series.EventName(series.samples()[1]), "");
    EXPECT_EQ(series.EventName(series.samples()[3]), "Open");
}

// Of two events before a sample the first names it; Clear starts the series
// again under its own name.
TEST(EnergySeries, TheFirstOfSeveralEventsNamesTheSampleAndClearStartsAgain) {
    EnergySeries series;
    series.Add(Sample(0, 10, 0, 0));
    series.MarkEvent("Undo");
    series.MarkEvent("Changed settings");
    series.Add(Sample(3, 9, 0, 0));
    EXPECT_EQ(series.EventName(series.samples().back()), "Undo");
    series.Clear();
    EXPECT_TRUE(series.samples().empty());
    EXPECT_TRUE(series.EventPending());
    series.Add(Sample(7, 4, 1, 0));
    series.Add(Sample(8, 3, 2, 0));
    ASSERT_EQ(series.samples().size(), 2u);
    EXPECT_EQ(series.EventName(series.samples()[0]), "Clear");
    EXPECT_EQ(series.Balance(), 0);
    EXPECT_EQ(series.samples()[0].step, 7);
}

// The steps standing now: where an event put the step back, the samples
// after it stand in for the earlier ones of the same steps and later; an
// event at the same step or a later one (a typed value, a redo) keeps them.
struct StretchCase {
    std::vector<std::vector<std::int64_t>> runs;  // each after an event
    std::vector<std::int64_t> standing;           // the steps standing, in order
};

class LiveStretches : public ::testing::TestWithParam<StretchCase> {};

TEST_P(LiveStretches, HoldTheSamplesOfTheStepsAsTheyStandNow) {
    EnergySeries series;
    for (const std::vector<std::int64_t>& run : GetParam().runs) {
        series.MarkEvent("Undo");
        for (std::int64_t step : run)
            series.Add(Sample(step, static_cast<Extended>(step), 0, 0));
    }
    std::vector<std::int64_t> standing;
    std::int64_t previous = -1;
    for (SampleRange stretch : series.LiveStretches()) {
        for (std::size_t k = stretch.first; k < stretch.last; ++k) {
            standing.push_back(series.samples()[k].step);
            EXPECT_GE(series.samples()[k].step, previous) << "in step order";
            previous = series.samples()[k].step;
        }
    }
    EXPECT_EQ(standing, GetParam().standing);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LiveStretches,
    ::testing::Values(StretchCase{{{0, 1, 2, 3}}, {0, 1, 2, 3}},
                      // run, undo, run again
                      StretchCase{{{0, 1, 2}, {2, 3, 4, 5}, {2, 3}}, {0, 1, 2, 3}},
                      // two undos in a row, then a run
                      StretchCase{{{0, 1, 2}, {2, 3, 4}, {2}, {0, 1}}, {0, 1}},
                      // a typed value at the same step, a redo forward
                      StretchCase{{{5, 6}, {6, 7}, {9, 10}}, {5, 6, 6, 7, 9, 10}},
                      // an undo to the start of an earlier undone run
                      StretchCase{{{4, 5, 6}, {6, 7, 8}, {7, 8, 9}, {4}}, {4}}));

// Each sample is plotted at its step; a step put back cuts the curves there,
// the points cut off becoming the undone stretch.
TEST(EnergyPlot, AStepPutBackCutsTheCurvesIntoTheUndoneStretch) {
    EnergySeries series;
    EnergyPlot plot;
    const auto add = [&](std::int64_t step, Extended total) {
        series.Add(Sample(step, total, 0, 0));
        plot.Add(series, series.samples().size() - 1);
    };
    for (std::int64_t step = 0; step <= 2000; ++step)
        add(step, 1);
    series.MarkEvent("Undo");
    for (std::int64_t step = 1691; step <= 2033; ++step)
        add(step, 2);
    const std::vector<PlotPoint> live = plot.Points(EnergyCurve::Total);
    const std::vector<PlotPoint> undone = plot.Undone(EnergyCurve::Total);
    ASSERT_FALSE(undone.empty());
    EXPECT_EQ(live.back().step, 2033);
    EXPECT_TRUE(
        std::is_sorted(live.begin(), live.end(),
                       [](const PlotPoint& a, const PlotPoint& b) { return a.step < b.step; }))
        << "one value per step, the new run's at its own steps";
    for (const PlotPoint& point : live)
        EXPECT_EQ(point.value, point.step < 1691 ? 1 : 2) << point.step;
    EXPECT_LT(undone.front().step, 1691) << "from the last point before the cut";
    EXPECT_GE(undone[1].step, 1691);
    EXPECT_EQ(undone.back().step, 2000);
    for (const PlotPoint& point : undone)
        EXPECT_EQ(point.value, 1);
    EXPECT_EQ(plot.Steps(), (std::pair<std::int64_t, std::int64_t>{0, 2033}));

    // The second run undone, then the first one too: the undone stretch
    // goes from the start through the second run.
    series.MarkEvent("Undo");
    add(1691, 4);
    EXPECT_EQ(plot.Undone(EnergyCurve::Total).back().step, 2033);
    series.MarkEvent("Undo");
    add(0, 5);
    const std::vector<PlotPoint>& both = plot.Undone(EnergyCurve::Total);
    EXPECT_EQ(both.front().step, 0);
    EXPECT_EQ(both.back().step, 2033);
    EXPECT_TRUE(std::any_of(both.begin(), both.end(),
                            [](const PlotPoint& p) { return p.step == 1691 && p.value == 4; }));
    EXPECT_EQ(plot.Points(EnergyCurve::Total).size(), 1u);
    plot.Clear();
    EXPECT_TRUE(plot.Undone(EnergyCurve::Total).empty());
}

// A zoomed range after an undo holds the samples standing now.
TEST(EnergyPlot, ARangeAfterAnUndoHoldsTheStepsStandingNow) {
    EnergySeries series;
    for (std::int64_t step = 0; step <= 100; ++step)
        series.Add(Sample(step, 1, 0, 0));
    series.MarkEvent("Undo");
    for (std::int64_t step = 40; step <= 60; ++step)
        series.Add(Sample(step, 2, 0, 0));
    const std::vector<PlotPoint> points = CurveInRange(series, EnergyCurve::Total, 35, 70);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().step, 34);
    EXPECT_EQ(points.back().step, 60);
    for (const PlotPoint& point : points)
        EXPECT_EQ(point.value, point.step < 40 ? 1 : 2) << point.step;
    EXPECT_EQ(points.size(), 27u);
}

// Beyond its bound the series drops every other sample, again and again, and
// keeps its events, its newest sample and its balance; the steps kept show
// where it was thinned.
TEST(EnergySeries, StaysWithinItsBoundByDroppingEveryOtherSample) {
    constexpr std::size_t kKept = 100;
    EnergySeries series(kKept);
    Extended removed = 0;
    for (std::int64_t step = 0; step < 1000; ++step) {
        if (step == 333)
            series.MarkEvent("Open");
        removed += 0.5L;
        series.Add(Sample(step, 1000 - static_cast<Extended>(step), removed, 0));
        ASSERT_LE(series.samples().size(), kKept);
    }
    const std::vector<EnergySample>& samples = series.samples();
    EXPECT_GE(samples.size(), kKept / 2);
    EXPECT_EQ(samples.back().step, 999);
    EXPECT_EQ(samples.front().step, 0);
    // Older samples are sparser than newer ones.
    EXPECT_GT(samples[1].step - samples[0].step,
              samples.back().step - samples[samples.size() - 2].step);
    for (std::size_t k = 1; k < samples.size(); ++k)
        EXPECT_LT(samples[k - 1].step, samples[k].step);
    const auto event = std::find_if(samples.begin() + 1, samples.end(),
                                    [](const EnergySample& s) { return s.afterEvent; });
    ASSERT_NE(event, samples.end());
    EXPECT_EQ(event->step, 333);
    EXPECT_EQ(series.EventName(*event), "Open");
    ASSERT_EQ(series.eventIndices().size(), 2u);
    EXPECT_EQ(&samples[series.eventIndices()[1]], &*event);
    // The balance still counts from the event: E fell by 666 while cooling took 333.
    EXPECT_EQ(series.Balance(), -666 + 333);
}

TEST(EnergySeries, ABoundBelowTheFewestSamplesIsRaisedToIt) {
    EXPECT_EQ(EnergySeries(0).keptSamples(), EnergySeries::kFewestKeptSamples);
    EXPECT_EQ(EnergySeries().keptSamples(), 1'000'000u);
}

TEST(EnergySeries, DriftAndBalanceCountFromTheLastEvent) {
    EnergySeries series;
    series.Add(Sample(0, 10, 0, 0));
    series.Add(Sample(1, 9, 0.5L, 0));
    series.MarkEvent("Open");
    series.Add(Sample(0, 20, 0.5L, 0));
    series.Add(Sample(1, 19.75L, 0.5L, 0.5L));
    EXPECT_EQ(series.CurveValue(1, EnergyCurve::Drift), -1);
    EXPECT_EQ(series.CurveValue(1, EnergyCurve::Balance), -0.5);
    EXPECT_EQ(series.CurveValue(3, EnergyCurve::Drift), -0.25);
    EXPECT_EQ(series.CurveValue(3, EnergyCurve::Balance), -0.75);
    EXPECT_EQ(series.CurveValue(3, EnergyCurve::Total), 19.75);
}

TEST(EnergySeries, SamplesTheEnginesFiguresOfARun) {
    testing::LoadLattice();
    controls::Cool = true;
    ResetEnergyTransfers();
    EnergySeries series;
    series.SampleNow(0);
    for (int step = 1; step <= 20; ++step) {
        AdvanceOneStep();
        series.SampleNow(step);
    }
    const EnergySample& last = series.samples().back();
    EXPECT_EQ(last.step, 20);
    EXPECT_EQ(last.total, PresentEnergy().total);
    EXPECT_EQ(last.removed, TransfersSoFar().removedByCooling);
    EXPECT_GT(last.removed, 0);
}

struct ThinCase {
    std::size_t count, maxPoints;
};

void PrintTo(const ThinCase& c, std::ostream* out) {
    *out << c.count << " into " << c.maxPoints;
}

class Thinning : public ::testing::TestWithParam<ThinCase> {};

// The plot's buckets of a wave with one spike keep the extremes, the newest
// point and the step order, within the size asked for.
TEST_P(Thinning, KeepsTheExtremesAndTheNewestPointInOrder) {
    std::vector<PlotPoint> points;
    for (std::size_t k = 0; k < GetParam().count; ++k)
        points.push_back({static_cast<std::int64_t>(k), std::sin(k * 0.01)});
    points[GetParam().count / 3].value = 5;
    points[GetParam().count / 2].value = -5;
    MinMaxBuckets buckets((GetParam().maxPoints - 1) / 2);
    for (const PlotPoint& point : points)
        buckets.Add(point);
    const std::vector<PlotPoint> thinned = buckets.Points();
    EXPECT_LE(thinned.size(), GetParam().maxPoints);
    EXPECT_EQ(thinned.back().step, points.back().step);
    double high = -10, low = 10;
    for (std::size_t k = 0; k < thinned.size(); ++k) {
        high = std::max(high, thinned[k].value);
        low = std::min(low, thinned[k].value);
        if (k > 0) {
            EXPECT_LT(thinned[k - 1].step, thinned[k].step);
        }
    }
    EXPECT_EQ(high, 5);
    EXPECT_EQ(low, -5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Thinning,
                         ::testing::Values(ThinCase{100, 1000}, ThinCase{1001, 1000},
                                           ThinCase{100000, 1000}, ThinCase{99999, 501},
                                           ThinCase{12345, 7}));

TEST(EnergyPlot, PointsInRangeKeepOneNeighbourOnEitherSide) {
    std::vector<PlotPoint> points;
    for (std::int64_t step = 0; step < 50; step += 5)
        points.push_back({step, 0});
    const std::vector<PlotPoint> shown = PointsInRange(points, 12, 25);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.front().step, 10);
    EXPECT_EQ(shown.back().step, 30);
}

// A series far longer than its bound still plots every sample it ever had:
// the buckets are fed as the samples come, not from the thinned series.
TEST(EnergyPlot, KeepsTheExtremesOfSamplesThinnedOutOfTheSeries) {
    EnergySeries series(64);
    EnergyPlot plot;
    for (std::int64_t step = 0; step < 5000; ++step) {
        series.Add(Sample(step, step == 1001 ? 50 : 1, 0, 0));
        plot.Add(series, series.samples().size() - 1);
    }
    const std::vector<PlotPoint> points = plot.Points(EnergyCurve::Total);
    EXPECT_LE(points.size(), 2 * EnergyPlot::kBuckets + 1);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                            [](const PlotPoint& p) { return p.step == 1001 && p.value == 50; }));
    EXPECT_EQ(points.back().step, 4999);
}

// A zoomed range walks the samples in it and their neighbours only.
TEST(EnergyPlot, ARangeHoldsItsSamplesAndOneNeighbourOnEitherSide) {
    EnergySeries series;
    for (std::int64_t step = 0; step < 100; ++step)
        series.Add(Sample(step, static_cast<Extended>(step), 0, 0));
    const std::vector<PlotPoint> points = CurveInRange(series, EnergyCurve::Total, 10.5, 20);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().step, 10);
    EXPECT_EQ(points.back().step, 21);
    EXPECT_EQ(points.size(), 12u);
}

struct TickCase {
    double span;
    int maxTicks;
    double interval;
};

class RoundTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(RoundTicks, AreOneTwoOrFiveTimesAPowerOfTen) {
    EXPECT_DOUBLE_EQ(RoundTickInterval(GetParam().span, GetParam().maxTicks), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Spans, RoundTicks,
                         ::testing::Values(TickCase{1000, 8, 200}, TickCase{800, 8, 100},
                                           TickCase{37, 8, 5}, TickCase{3, 8, 0.5},
                                           TickCase{1.2e-9, 6, 2e-10}, TickCase{999999, 8, 200000},
                                           TickCase{0, 8, 1}, TickCase{10, 10, 1}));

}  // namespace
}  // namespace quendrel
