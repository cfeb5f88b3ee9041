// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the literal interaction law and of one integration step on the
// shipped 60-point lattice.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "BenchSupport.h"
#include "dynamics/BothCores.h"
#include "dynamics/Energy.h"
#include "dynamics/FastForces.h"
#include "dynamics/FastRadialFactor.h"
#include "dynamics/Integration.h"
#include "dynamics/InteractionLaw.h"
#include "dynamics/PresentForces.h"
#include "files/ModelFile.h"
#include "model/Global.h"

namespace quendrel {
namespace {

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

// The lattice damaged by one quiet NaN after its first step, which took the
// NaN to every moving point; ModelRecord keeps that state, in which every
// pair's distance is not a number.
void LoadLatticeWithNan() {
    LoadLattice();
    PosX[5] = std::numeric_limits<Extended>::quiet_NaN();
    AdvanceOneStep();
    PackModelRecord();
}

// One plain step of the lattice: 56 moving points, all 1,764 pairs in range.
void MeasureStep(benchmark::State& state, void (*advance)(), void (*load)() = LoadLattice) {
    load();
    for (auto _ : state) {
        advance();
        state.PauseTiming();
        UnpackModelRecord();  // every step starts from the same lattice
        // with the forces a step before it would have left, as in a run
        FastForcesOfPublishedState(MovingRangeEnd(false));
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

// The damaged lattice's step on one core: no slower than the healthy one's.
void BM_NanLatticeStepOneCore(benchmark::State& state) {
    UseBothCores(false);
    MeasureStep(state, AdvanceOneStep, LoadLatticeWithNan);
    UseBothCores(true);
}
BENCHMARK(BM_NanLatticeStepOneCore)->Unit(benchmark::kMillisecond);

// The lattice with law parameters that are not numbers: the scale A3 and the
// shell length D3. At least half the healthy step's speed.
void LoadLatticeWithNanParameters() {
    LoadLattice();
    A3 = std::numeric_limits<Extended>::quiet_NaN();
    D3 = std::numeric_limits<Extended>::quiet_NaN();
    PackModelRecord();
}

void BM_NanParametersStepOneCore(benchmark::State& state) {
    UseBothCores(false);
    MeasureStep(state, AdvanceOneStep, LoadLatticeWithNanParameters);
    UseBothCores(true);
}
BENCHMARK(BM_NanParametersStepOneCore)->Unit(benchmark::kMillisecond);

// The default step with the helper thread: only the wall clock sees both cores.
void BM_FastStepBothCores(benchmark::State& state) {
    UseBothCores(true);
    MeasureStep(state, AdvanceOneStep);
}
BENCHMARK(BM_FastStepBothCores)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- What the potential energy costs ---------------------------------------------------
// The fast pass forms U(r) from the powers of F(r); these cases give the parts
// that adds to a step, against the step itself and against summing V pair by
// pair, which a step would otherwise need for its energy.

const Extended kLatticeDistances[] = {0.5L, 0.671L, 0.8L, 1, 1.2L, 1.5L, 2.1L, 3};

void MeasureFastRadialFactor(benchmark::State& state, bool withPotential) {
    LoadLattice();
    const LawConstants law = CurrentLawConstants();
    Extended potential = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FastRadialFactor(kLatticeDistances[k], law, withPotential ? &potential : nullptr));
        benchmark::DoNotOptimize(potential);
        k = (k + 1) % std::size(kLatticeDistances);
    }
}

void BM_FastRadialFactor(benchmark::State& state) {
    MeasureFastRadialFactor(state, false);
}
BENCHMARK(BM_FastRadialFactor);

void BM_FastRadialFactorWithPotential(benchmark::State& state) {
    MeasureFastRadialFactor(state, true);
}
BENCHMARK(BM_FastRadialFactorWithPotential);

// The pairs of the four held points, which the pass leaves out.
void BM_PotentialOfHeldPairs(benchmark::State& state) {
    LoadLattice();
    for (auto _ : state)
        benchmark::DoNotOptimize(PairsPotentialFrom(MovingRangeEnd(false) + 1));
}
BENCHMARK(BM_PotentialOfHeldPairs)->Unit(benchmark::kMicrosecond);

// V of all 1,770 pairs summed pair by pair: what each step would pay without
// the pass's figure.
void BM_PotentialPairByPair(benchmark::State& state) {
    LoadLattice();
    for (auto _ : state)
        benchmark::DoNotOptimize(PairsPotentialFrom(1));
}
BENCHMARK(BM_PotentialPairByPair)->Unit(benchmark::kMicrosecond);

struct StepTime {
    double thread, wall;  // seconds of one step
};

// The mean time of a step over count steps from the lattice, after one step
// that wakes the helper thread.
StepTime TimeSteps(void (*advance)(), int count) {
    UnpackModelRecord();
    advance();
    const double thread = ThreadSeconds();
    const double wall = WallSeconds();
    for (int k = 0; k < count; ++k)
        advance();
    return {(ThreadSeconds() - thread) / count, (WallSeconds() - wall) / count};
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The literal and the default step taking turns in one run, so that both see
// the same load of the shared machine. The literal step and the default step
// on one core are compared in the calling thread's processor time; the
// default step on both cores in wall time, the only clock that sees both.
void BM_SpeedupOverLiteral(benchmark::State& state) {
    LoadLattice();
    std::vector<double> literal, oneCore, bothCores;
    for (auto _ : state) {
        literal.push_back(TimeSteps(LiteralAdvanceOneStep, 1).thread);
        UseBothCores(false);
        oneCore.push_back(TimeSteps(AdvanceOneStep, 20).thread);
        UseBothCores(true);
        bothCores.push_back(TimeSteps(AdvanceOneStep, 20).wall);
    }
    state.counters["literal_ms"] = Median(literal) * 1e3;
    state.counters["one_core_ms"] = Median(oneCore) * 1e3;
    state.counters["both_cores_ms"] = Median(bothCores) * 1e3;
    state.counters["speedup_one_core"] = Median(literal) / Median(oneCore);
    state.counters["speedup_both_cores"] = Median(literal) / Median(bothCores);
}
BENCHMARK(BM_SpeedupOverLiteral)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fast pass of the lattice with and without its potential energy, in
// turns on the calling thread, against a whole step: potential_share is what
// V adds to a step (the decision: under 5 %, every step has its energy).
void BM_PotentialShareOfAStep(benchmark::State& state) {
    LoadLattice();
    UseBothCores(false);
    const int last = MovingRangeEnd(false);
    const auto timePasses = [last](bool withPotential) {
        ForceTable table;
        const double start = ThreadSeconds();
        for (int k = 0; k < 20; ++k)
            ComputeForcesFast(last, table, withPotential);
        return (ThreadSeconds() - start) / 20;
    };
    std::vector<double> with, without, step;
    for (auto _ : state) {
        with.push_back(timePasses(true));
        without.push_back(timePasses(false));
        step.push_back(TimeSteps(AdvanceOneStep, 20).thread);
    }
    UseBothCores(true);
    state.counters["pass_ms"] = Median(without) * 1e3;
    state.counters["pass_with_potential_ms"] = Median(with) * 1e3;
    state.counters["step_ms"] = Median(step) * 1e3;
    state.counters["potential_share"] = (Median(with) - Median(without)) / Median(step);
}
BENCHMARK(BM_PotentialShareOfAStep)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace quendrel
