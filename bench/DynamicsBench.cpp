// Speed of the literal interaction law and of one integration step on the
// shipped 60-point lattice.

#include <benchmark/benchmark.h>

#include "dynamics/Integration.h"
#include "dynamics/InteractionLaw.h"
#include "files/ModelFile.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

// The program-start state with the lattice loaded; ModelRecord keeps the file.
void LoadLattice() {
    ResetGlobalState();
    TaonCount = 60;
    ReadModelFile((testing::ModelsDir() / "lattice60.var").string());
    UnpackModelRecord();
}

void BM_RadialFactor(benchmark::State& state) {
    LoadLattice();
    const Extended distances[] = {0.1L, 0.3L, 0.65L, 1, 1.2L, 30};
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RadialFactor(distances[k]));
        k = (k + 1) % std::size(distances);
    }
}
BENCHMARK(BM_RadialFactor);

void BM_ForceXOfPointOne(benchmark::State& state) {
    LoadLattice();
    for (auto _ : state)
        benchmark::DoNotOptimize(ForceX(1));
}
BENCHMARK(BM_ForceXOfPointOne)->Unit(benchmark::kMicrosecond);

// One plain step: 56 moving points, each asking the law for three components.
void BM_PlainStep(benchmark::State& state) {
    LoadLattice();
    for (auto _ : state) {
        AdvanceOneStep();
        state.PauseTiming();
        UnpackModelRecord();  // every step starts from the same lattice
        state.ResumeTiming();
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quendrel
