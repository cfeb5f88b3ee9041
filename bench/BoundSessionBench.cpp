// SPDX-License-Identifier: GPL-3.0-or-later
// What the Python model's forces() and energy() cost on the shipped lattice:
// a bound session's Forces (the fast pass over every present point) against
// its Energy, with the state put in place and taken back as each call does,
// and the literal law over every present point that Forces replaced.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "dynamics/CheckedExtended.h"
#include "dynamics/InteractionLaw.h"
#include "session/BoundSession.h"
#include "session/EngineState.h"

namespace quendrel {
namespace {

session::BoundSession Lattice() {
    session::BoundSession model;
    model.Read((testing::ModelsDir() / "lattice60.var").string());
    return model;
}

void BM_BoundSessionForces(benchmark::State& state) {
    session::BoundSession model = Lattice();
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Forces());
}
BENCHMARK(BM_BoundSessionForces)->Unit(benchmark::kMillisecond);

void BM_BoundSessionEnergy(benchmark::State& state) {
    session::BoundSession model = Lattice();
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Energy());
}
BENCHMARK(BM_BoundSessionEnergy)->Unit(benchmark::kMillisecond);

// ForceX, ForceY and ForceZ of every present point, as forces() asked them.
void BM_LiteralForcesOfEveryPoint(benchmark::State& state) {
    const session::BoundSession model = Lattice();
    const EngineState outside = EngineState::Capture();
    model.state().Restore();
    for (auto _ : state) {
        for (int i = 1; i <= TaonCount; ++i) {
            if (IsGravon[i]) {
                benchmark::DoNotOptimize(ForceX(i));
                benchmark::DoNotOptimize(ForceY(i));
                benchmark::DoNotOptimize(ForceZ(i));
            }
        }
    }
    ClearFloatingPointFlags();
    outside.Restore();
}
BENCHMARK(BM_LiteralForcesOfEveryPoint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quendrel
