// SPDX-License-Identifier: GPL-3.0-or-later
// Relax and the Hessian of the shipped lattice, on one core (the calling
// thread's processor time) and on both (wall time).

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "dynamics/BothCores.h"
#include "structure/Hessian.h"
#include "structure/Relax.h"
#include "structure/Stability.h"

namespace quendrel {
namespace {

void RelaxLattice(benchmark::State& state, bool bothCores) {
    UseBothCores(bothCores);
    RelaxResult result;
    for (auto _ : state) {
        state.PauseTiming();
        LoadLattice();
        state.ResumeTiming();
        result = Relax(RelaxOptions{});
    }
    UseBothCores(true);
    state.counters["iterations"] = result.iterations;
    state.counters["evaluations"] = static_cast<double>(result.forceEvaluations);
    state.counters["converged"] = result.converged ? 1 : 0;
}

void BM_RelaxLatticeOneCore(benchmark::State& state) {
    RelaxLattice(state, false);
}
BENCHMARK(BM_RelaxLatticeOneCore)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();

void BM_RelaxLatticeBothCores(benchmark::State& state) {
    RelaxLattice(state, true);
}
BENCHMARK(BM_RelaxLatticeBothCores)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void HessianOfLattice(benchmark::State& state, bool bothCores) {
    LoadLattice();
    const LawProbe probe(CurrentMovingPoints());
    const std::vector<Extended> positions = MovingPositions(probe.points());
    UseBothCores(bothCores);
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralDifferenceHessian(probe, positions));
    UseBothCores(true);
    state.counters["force_passes"] = static_cast<double>(2 * positions.size());
}

void BM_HessianLatticeOneCore(benchmark::State& state) {
    HessianOfLattice(state, false);
}
BENCHMARK(BM_HessianLatticeOneCore)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_HessianLatticeBothCores(benchmark::State& state) {
    HessianOfLattice(state, true);
}
BENCHMARK(BM_HessianLatticeBothCores)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole analysis: the Hessian, the rigid modes split off and Eigen's
// eigen-decomposition of the 168 x 168 matrix in extended precision.
void BM_StabilityLattice(benchmark::State& state) {
    LoadLattice();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseStability());
}
BENCHMARK(BM_StabilityLattice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quendrel
