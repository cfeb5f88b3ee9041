// SPDX-License-Identifier: GPL-3.0-or-later
// The history of a long run of the shipped lattice: the memory it takes, the
// time to reach any of its steps again, and what recording it adds to a step.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>

#include "BenchSupport.h"
#include "dynamics/BothCores.h"
#include "dynamics/Integration.h"
#include "dynamics/PresentForces.h"
#include "history/Replay.h"
#include "history/RunHistory.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "session/Session.h"

namespace quendrel {
namespace {

constexpr std::int64_t kLongRun = 100'000;

// Records every step and stops after the given number of steps, with "Cool"
// ticked for a stretch in the middle so that the log has entries.
class RecordingHost : public session::RunObserver {
  public:
    RecordingHost(RunHistory& history, std::int64_t steps) : history_(history), steps_(steps) {}
    void AfterStep(const session::StepDone&) override { history_.RecordStep(); }
    void BetweenSteps(session::Session& session) {
        ++done_;
        controls::Cool = done_ >= steps_ / 2 && done_ < steps_ / 2 + 100;
        if (done_ == steps_)
            session.StopRuns();
    }

  private:
    RunHistory& history_;
    std::int64_t steps_;
    std::int64_t done_ = 0;
};

struct LongRun {
    std::unique_ptr<RunHistory> history;
    double heapMiB = 0;  // growth of the heap in use while the history was kept
};

// The history of kLongRun steps of the lattice under the default bound, made once.
const LongRun& TheLongRun() {
    static const LongRun run = [] {
        LoadLattice();
        LongRun made;
        const std::size_t heapBefore = mallinfo2().uordblks;
        made.history = std::make_unique<RunHistory>();
        made.history->Begin();
        RecordingHost host(*made.history, kLongRun);
        session::Session session;
        session.run().Observe(host);
        session.RunUntilStopped([&] { host.BetweenSteps(session); });
        made.heapMiB = static_cast<double>(mallinfo2().uordblks - heapBefore) / (1 << 20);
        return made;
    }();
    return run;
}

void BM_HistoryMemoryOfALongRun(benchmark::State& state) {
    const LongRun& run = TheLongRun();
    for (auto _ : state)
        benchmark::DoNotOptimize(run.history->MemoryUsed());
    const RunHistory& history = *run.history;
    state.counters["steps"] = static_cast<double>(history.LastPosition());
    state.counters["memory_MiB"] = static_cast<double>(history.MemoryUsed()) / (1 << 20);
    state.counters["heap_MiB"] = run.heapMiB;
    state.counters["checkpoints"] = static_cast<double>(history.CheckpointCount());
    state.counters["interval"] = static_cast<double>(history.Interval());
}
BENCHMARK(BM_HistoryMemoryOfALongRun)->Iterations(1);

// The step furthest from its checkpoint: interval - 1 steps to replay.
void BM_WorstTimeToReachAStep(benchmark::State& state) {
    const RunHistory& history = *TheLongRun().history;
    const std::int64_t k = history.Interval();
    const std::int64_t worst = (history.LastPosition() / k - 1) * k + k - 1;
    for (auto _ : state) {
        Replayer replayer(history);
        benchmark::DoNotOptimize(replayer.StateAt(worst));
    }
    state.counters["replayed_steps"] = static_cast<double>(worst % k);
}
BENCHMARK(BM_WorstTimeToReachAStep)->Unit(benchmark::kMillisecond);

// --- What keeping the history costs a run ----------------------------------------------
// A window run records every step after making it. Two runs of the lattice
// from the same start take turns, kChunk steps at a time: a plain one, and one
// that calls RunHistory::RecordStep after each step under the default bound,
// its checkpoint copies and their thinning included. Each keeps its own state
// between its turns, so that both see the same load of the shared machine.
// Argument 0: on one core, in the calling thread's processor time; argument 1:
// on both cores as a window run makes its steps, in wall time (the only clock
// that sees both).

constexpr int kChunk = 250;
constexpr int kChunks = 40;  // 10,000 steps each: the bound thins the checkpoints once

// Puts a run's state back and makes its forces ready, as its last step left them.
void Resume(const ModelState& run) {
    run.Restore();
    FastForcesOfPublishedState(MovingRangeEnd(controls::Construction));
}

// kChunk steps of the run in state, recording each in history when given; the
// seconds they took on clock.
double RunChunk(ModelState& run, RunHistory* history, double (*clock)()) {
    Resume(run);
    const double start = clock();
    for (int k = 0; k < kChunk; ++k) {
        AdvanceOneStep();
        if (history)
            history->RecordStep();
    }
    const double seconds = clock() - start;
    run = ModelState::Capture();
    return seconds;
}

void BM_RecordingShareOfAStep(benchmark::State& state) {
    LoadLattice();
    const bool bothCoresBefore = UsingBothCores();
    const bool bothCores = state.range(0) == 1;
    UseBothCores(bothCores);
    double (*clock)() = bothCores ? WallSeconds : ThreadSeconds;
    ModelState plain = ModelState::Capture();
    ModelState recorded = plain;
    RunHistory history;
    history.Begin();
    double plainSeconds = 0, recordedSeconds = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        plainSeconds += RunChunk(plain, nullptr, clock);
        recordedSeconds += RunChunk(recorded, &history, clock);
        steps += kChunk;
    }
    UseBothCores(bothCoresBefore);
    state.counters["plain_steps_per_second"] = static_cast<double>(steps) / plainSeconds;
    state.counters["recorded_steps_per_second"] = static_cast<double>(steps) / recordedSeconds;
    // The part of a recorded run's time that goes into the history.
    state.counters["recording_share"] = (recordedSeconds - plainSeconds) / recordedSeconds;
    state.counters["recording_us_per_step"] =
        (recordedSeconds - plainSeconds) / static_cast<double>(steps) * 1e6;
    state.counters["steps"] = static_cast<double>(history.LastPosition());
    state.counters["checkpoints"] = static_cast<double>(history.CheckpointCount());
    state.counters["interval"] = static_cast<double>(history.Interval());
    state.counters["memory_MiB"] = static_cast<double>(history.MemoryUsed()) / (1 << 20);
}
BENCHMARK(BM_RecordingShareOfAStep)
    ->ArgName("both_cores")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kChunks)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace quendrel
