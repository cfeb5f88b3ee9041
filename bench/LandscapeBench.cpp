// SPDX-License-Identifier: GPL-3.0-or-later
// Basin-hopping hops per minute on the shipped lattice and on thirteen points
// of the spiral: one walker on one core (the step's split off), and two
// walkers as two processes on two cores; the share of a hop spent in Relax
// and in the stability analysis.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchSupport.h"
#include "dynamics/BothCores.h"
#include "landscape/BasinHopping.h"
#include "session/Session.h"

namespace quendrel {
namespace {

// The model: "lattice" (56 moving points, 4 held) or "thirteen" (the
// spiral's first thirteen points, free).
void LoadModel(const std::string& which) {
    session::Session session;
    if (which == "lattice") {
        session.Open((testing::ModelsDir() / "lattice60.var").string(),
                     session::StartFrom::StartState);
        return;
    }
    session.Open((testing::ModelsDir() / "spiral.var").string(), session::StartFrom::StartState);
    for (int i = 14; i <= kMaxTaons; ++i) {
        IsGravon[i] = 0;
    }
}

landscape::HopSettings Settings() {
    landscape::HopSettings settings;
    settings.seed = 11;
    settings.stepSize = B3 / 2;
    settings.temperature = A3 / 100;
    return settings;
}

// Hops of walker index into a fresh database; the walker's times.
landscape::HopTimes Hops(const std::string& which, const std::string& path, int index, int hops) {
    LoadModel(which);
    auto database = landscape::LandscapeDatabase::ForLaw(path, landscape::PresentLaw());
    session::Session session;
    auto walker =
        landscape::BasinWalker::Resume(session, *database, index, Settings(), [] { return true; });
    while (walker->hopsDone() < hops) {
        walker->Hop([] { return true; });
    }
    return walker->times();
}

void OneWalkerOneCore(benchmark::State& state, const std::string& which, int hops) {
    UseBothCores(false);
    landscape::HopTimes times;
    double seconds = 0;
    for (auto _ : state) {
        testing::TempFolder folder;
        const double start = WallSeconds();
        times = Hops(which, folder.File("bench.db"), 0, hops);
        seconds = WallSeconds() - start;
    }
    UseBothCores(true);
    state.counters["hops_per_minute"] = hops / seconds * 60;
    state.counters["relax_share"] = times.relax / times.total;
    state.counters["analysis_share"] = times.analysis / times.total;
}

void TwoWalkersTwoCores(benchmark::State& state, const std::string& which, int hops) {
    double seconds = 0;
    for (auto _ : state) {
        testing::TempFolder folder;
        const std::string path = folder.File("bench.db");
        const double start = WallSeconds();
        pid_t children[2];
        for (int index = 0; index < 2; ++index) {
            children[index] = ::fork();
            if (children[index] == 0) {
                UseBothCores(false);
                Hops(which, path, index, hops);
                ::_exit(0);
            }
        }
        for (pid_t child : children) {
            ::waitpid(child, nullptr, 0);
        }
        seconds = WallSeconds() - start;
    }
    state.counters["hops_per_minute"] = 2 * hops / seconds * 60;
}

void BM_HopsLatticeOneWalkerOneCore(benchmark::State& state) {
    OneWalkerOneCore(state, "lattice", 3);
}
BENCHMARK(BM_HopsLatticeOneWalkerOneCore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_HopsLatticeTwoWalkersTwoCores(benchmark::State& state) {
    TwoWalkersTwoCores(state, "lattice", 3);
}
BENCHMARK(BM_HopsLatticeTwoWalkersTwoCores)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_HopsThirteenOneWalkerOneCore(benchmark::State& state) {
    OneWalkerOneCore(state, "thirteen", 60);
}
BENCHMARK(BM_HopsThirteenOneWalkerOneCore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_HopsThirteenTwoWalkersTwoCores(benchmark::State& state) {
    TwoWalkersTwoCores(state, "thirteen", 60);
}
BENCHMARK(BM_HopsThirteenTwoWalkersTwoCores)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace quendrel
