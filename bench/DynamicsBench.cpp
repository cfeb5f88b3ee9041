// Speed of the literal interaction law and of one integration step on the
// shipped 60-point lattice.

#include <benchmark/benchmark.h>

#include "dynamics/BothCores.h"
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

// One plain step of the lattice: 56 moving points, all 1,764 pairs in range.
void MeasureStep(benchmark::State& state, void (*advance)()) {
    LoadLattice();
    for (auto _ : state) {
        advance();
        state.PauseTiming();
        UnpackModelRecord();  // every step starts from the same lattice
        state.ResumeTiming();
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The law evaluated as written: three radial factors per pair and direction.
void BM_LiteralStep(benchmark::State& state) {
    MeasureStep(state, LiteralAdvanceOneStep);
}
BENCHMARK(BM_LiteralStep)->Unit(benchmark::kMillisecond);

// The default step on the calling thread only: CPU time is the whole cost.
void BM_FastStepOneCore(benchmark::State& state) {
    UseBothCores(false);
    MeasureStep(state, AdvanceOneStep);
    UseBothCores(true);
}
BENCHMARK(BM_FastStepOneCore)->Unit(benchmark::kMillisecond);

// The default step with the helper thread: only the wall clock sees both cores.
void BM_FastStepBothCores(benchmark::State& state) {
    UseBothCores(true);
    MeasureStep(state, AdvanceOneStep);
}
BENCHMARK(BM_FastStepBothCores)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quendrel
