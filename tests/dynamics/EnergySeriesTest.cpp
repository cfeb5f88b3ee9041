// SPDX-License-Identifier: GPL-3.0-or-later
// The energy series of the energy window: the balance from each event and
// the thinning of long series for the plot.

#include "dynamics/EnergySeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/Energy.h"
#include "dynamics/Integration.h"

namespace quendrel {
namespace {

EnergySample Sample(std::int64_t step, Extended total, Extended removed, Extended added) {
    return {step, 0, total, total, removed, added, false};
}

TEST(EnergySeries, BalanceStartsAgainFromEachEvent) {
    EnergySeries series;
    series.Add(Sample(0, 10, 0, 0));
    series.Add(Sample(1, 9, 1, 0));
    EXPECT_EQ(series.Balance(), 0);
    series.Add(Sample(2, 8.5L, 1, 0.25L));
    EXPECT_EQ(series.Balance(), -1.5L + 1 - 0.25L);
    series.MarkEvent();
    series.Add(Sample(0, 100, 2, 0.25L));
    series.Add(Sample(1, 99, 3, 0.25L));
    EXPECT_EQ(series.Balance(), 0);
    EXPECT_TRUE(series.samples()[0].afterEvent);
    EXPECT_FALSE(series.samples()[1].afterEvent);
    EXPECT_TRUE(series.samples()[3].afterEvent);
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

// A wave with one spike: the thinned series keeps the extremes, the newest
// point and the step order, within the size asked for.
TEST_P(Thinning, KeepsTheExtremesAndTheNewestPointInOrder) {
    std::vector<PlotPoint> points;
    for (std::size_t k = 0; k < GetParam().count; ++k)
        points.push_back({static_cast<std::int64_t>(k), std::sin(k * 0.01)});
    points[GetParam().count / 3].value = 5;
    points[GetParam().count / 2].value = -5;
    const std::vector<PlotPoint> thinned = ThinForPlot(points, GetParam().maxPoints);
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

}  // namespace
}  // namespace quendrel
