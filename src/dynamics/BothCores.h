// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work split between the calling thread and one persistent helper thread,
// such that the caller never waits for the helper: on a busy machine the
// helper may lose its core in the middle of a chunk, and then the caller
// computes that chunk itself rather than wait for it.

#include <atomic>
#include <cfenv>

namespace quendrel {

class SplitJob;

// Runs chunks 0..count-1 of job (count at most SplitJob::kMaxChunks, and job
// not HelperBusyWith) on the calling thread and, while both cores are in use,
// on the helper thread. Each chunk's result reaches the caller's results
// exactly once: computed there by the caller, or computed by the helper into
// its own results and taken over. The helper computes under the caller's
// floating-point environment. Returns the floating-point failure flags
// (FE_DIVBYZERO, FE_INVALID, FE_OVERFLOW) raised by the computations whose
// results were kept; the caller's flags are cleared first.
int RunChunks(SplitJob& job, int count);

// Whether the helper may still be reading job's inputs or writing its own
// results: a helper that lost its chunk to the caller may still be at it after
// RunChunks has returned. Nothing of job may change, and job may not end,
// while this holds.
bool HelperBusyWith(const SplitJob& job);

// Whether RunChunks uses the helper thread (on by default when the machine
// has more than one core). Off, every chunk runs on the calling thread.
void UseBothCores(bool on);
bool UsingBothCores();

// A job for RunChunks: its inputs, the caller's results and the helper's.
class SplitJob {
  public:
    static constexpr int kMaxChunks = 128;

    SplitJob() = default;
    virtual ~SplitJob() = default;
    SplitJob(const SplitJob&) = delete;
    SplitJob& operator=(const SplitJob&) = delete;

    // Computes chunk from the job's inputs alone into the caller's results
    // or, when byHelper, into the helper's. Must not throw.
    virtual void Compute(int chunk, bool byHelper) = 0;
    // Copies the helper's results of chunk into the caller's.
    virtual void TakeOver(int chunk) = 0;

  private:
    friend class SplitJobRunner;

    // Who has a chunk: nobody yet, the caller, the helper, the helper with
    // its result ready, or the caller after taking it from the helper.
    enum Claim : int { kFree, kCaller, kHelper, kHelperDone, kTaken };

    std::atomic<bool> open_{false};  // the helper may still join
    std::atomic<int> next_{0};
    std::atomic<int> claims_[kMaxChunks]{};
    int helperFlags_[kMaxChunks]{};
    int count_ = 0;
    std::fenv_t environment_{};
};

}  // namespace quendrel
