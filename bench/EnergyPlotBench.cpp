// SPDX-License-Identifier: GPL-3.0-or-later
// The energy window's series and plot: a sample's cost, and a refresh's
// cost, which stays the same however long the series has grown.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "dynamics/EnergyPlot.h"
#include "dynamics/EnergySeries.h"

namespace quendrel {
namespace {

EnergySample WaveSample(std::int64_t step) {
    const Extended value = std::sin(static_cast<double>(step) * 1e-3);
    return {step, value, -value, 0, 0, 0};
}

// Adding a sample to the series and its plot, the series at its bound.
void BM_EnergySample(benchmark::State& state) {
    EnergySeries series(static_cast<std::size_t>(state.range(0)));
    EnergyPlot plot;
    std::int64_t step = 0;
    for (auto _ : state) {
        series.Add(WaveSample(step++));
        plot.Add(series, series.samples().size() - 1);
    }
}
BENCHMARK(BM_EnergySample)->Arg(1000)->Arg(1'000'000);

// The points of every curve of a series of the given length.
void BM_EnergyPlotRefresh(benchmark::State& state) {
    EnergySeries series;
    EnergyPlot plot;
    for (std::int64_t step = 0; step < state.range(0); ++step) {
        series.Add(WaveSample(step));
        plot.Add(series, series.samples().size() - 1);
    }
    for (auto _ : state) {
        for (int c = 0; c < kEnergyCurves; ++c)
            benchmark::DoNotOptimize(plot.Points(static_cast<EnergyCurve>(c)));
    }
}
BENCHMARK(BM_EnergyPlotRefresh)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quendrel
