// The history of a long run of the shipped lattice: the memory it takes and
// the time to reach any of its steps again.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>

#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "history/Replay.h"
#include "history/RunHistory.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

constexpr std::int64_t kLongRun = 100'000;

// Records every step and stops after the given number of steps, with "Cool"
// ticked for a stretch in the middle so that the log has entries.
class RecordingHost : public RunHost {
  public:
    RecordingHost(RunHistory& history, std::int64_t steps) : history_(history), steps_(steps) {}
    void ShowStepNumber(Integer) override {}
    void RedrawPicture() override { history_.RecordStep(); }
    void RefreshListing() override {}
    void ProcessMessages() override {
        ++done_;
        controls::Cool = done_ >= steps_ / 2 && done_ < steps_ / 2 + 100;
        Stopped = done_ == steps_;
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
        ResetGlobalState();
        TaonCount = 60;
        ReadModelFile((testing::ModelsDir() / "lattice60.var").string());
        UnpackModelRecord();
        LongRun made;
        const std::size_t heapBefore = mallinfo2().uordblks;
        made.history = std::make_unique<RunHistory>();
        made.history->Begin();
        RecordingHost host(*made.history, kLongRun);
        Stopped = false;
        RunLoop(StepNumber, host);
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

}  // namespace
}  // namespace quendrel
