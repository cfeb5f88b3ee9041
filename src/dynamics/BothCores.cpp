// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/BothCores.h"

#include <cassert>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quendrel {

namespace {

constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Lets another thread get on while this one waits: a pause of the processor,
// and now and then the rest of the time slice.
void PauseWhileWaiting(int spins) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if (spins % 16 == 15)
        std::this_thread::yield();
}

}  // namespace

// How the caller and the helper share a job. Chunks are handed out in order;
// each is claimed by compare-and-swap, so that exactly one thread computes it
// into the results that count. When no chunk is left to hand out, the caller
// settles every chunk: one the helper has finished is taken over, one the
// helper is still computing (or has not claimed yet) the caller claims and
// computes itself. The helper, finding its chunk taken, drops its result.
//
// A job's inputs stay the caller's to change only while the helper is not
// busy with it: the helper announces the job it is about to read (busyWith_)
// before it looks whether the job is open, and the caller prepares only a job
// the helper is not announced on, opening it after its inputs are written.
class SplitJobRunner {
  public:
    using Claim = SplitJob::Claim;

    static void Prepare(SplitJob& job, int count) {
        assert(count >= 0 && count <= SplitJob::kMaxChunks);
        job.count_ = count;
        for (int k = 0; k < count; ++k)
            job.claims_[k].store(SplitJob::kFree, std::memory_order_relaxed);
        job.next_.store(0, std::memory_order_relaxed);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fegetenv(&job.environment_);
        job.open_.store(true);
    }

    static int RunAsCaller(SplitJob& job) {
        const int count = job.count_;
        for (int k = job.next_.fetch_add(1); k < count; k = job.next_.fetch_add(1)) {
            int expected = SplitJob::kFree;
            if (job.claims_[k].compare_exchange_strong(expected, SplitJob::kCaller))
                job.Compute(k, false);
        }
        job.open_.store(false);
        int flags = 0;
        for (int k = 0; k < count; ++k)
            flags |= Settle(job, k);
        return flags | std::fetestexcept(kFailureFlags);
    }

    // Computes chunks until none is left or the caller has taken one over.
    static void RunAsHelper(SplitJob& job) {
        std::fesetenv(&job.environment_);
        const int count = job.count_;
        for (int k = job.next_.fetch_add(1); k < count; k = job.next_.fetch_add(1)) {
            int expected = SplitJob::kFree;
            if (!job.claims_[k].compare_exchange_strong(expected, SplitJob::kHelper))
                continue;
            std::feclearexcept(FE_ALL_EXCEPT);
            job.Compute(k, true);
            job.helperFlags_[k] = std::fetestexcept(kFailureFlags);
            expected = SplitJob::kHelper;
            if (!job.claims_[k].compare_exchange_strong(expected, SplitJob::kHelperDone))
                return;  // the caller is settling the job
        }
    }

    static bool IsOpen(const SplitJob& job) { return job.open_.load(); }

  private:
    // Brings chunk k's result into the caller's results; returns the flags of
    // a result taken over from the helper.
    static int Settle(SplitJob& job, int k) {
        for (;;) {
            int claim = job.claims_[k].load();
            switch (claim) {
                case SplitJob::kCaller:
                case SplitJob::kTaken:
                    return 0;
                case SplitJob::kHelperDone:
                    job.TakeOver(k);
                    return job.helperFlags_[k];
                default:  // free or with the helper: the caller does it
                    if (job.claims_[k].compare_exchange_strong(claim, SplitJob::kTaken)) {
                        job.Compute(k, false);
                        return 0;
                    }
            }
        }
    }
};

namespace {

// The helper thread. Between the sub-steps of a run it waits spinning, since
// the next job comes within a fraction of a millisecond and waking a sleeping
// thread costs as much; after kSpinTime without a job it sleeps.
//
// A posted job is the caller's until RunChunks takes it back; the helper
// touches a job only after announcing it in busyWith_ and seeing it still
// posted, and the caller changes or gives up a job only when it is neither
// posted nor announced.
class Helper {
  public:
    Helper() : thread_([this] { Serve(); }) {}
    ~Helper() {
        stopping_.store(true);
        WakeIfSleeping();
        thread_.join();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    void Post(SplitJob& job) {
        posted_.store(&job);
        posts_.fetch_add(1);
        WakeIfSleeping();
    }

    void TakeBack() { posted_.store(nullptr); }

    bool BusyWith(const SplitJob& job) const { return busyWith_.load() == &job; }

  private:
    static constexpr std::chrono::milliseconds kSpinTime{2};

    void Serve() {
        while (AwaitPost()) {
            SplitJob* job = posted_.load();
            if (job == nullptr)
                continue;
            busyWith_.store(job);
            if (posted_.load() == job && SplitJobRunner::IsOpen(*job))
                SplitJobRunner::RunAsHelper(*job);
            busyWith_.store(nullptr);
        }
    }

    // Waits for a post the helper has not seen yet; false when it is to stop.
    bool AwaitPost() {
        const auto sleepAt = std::chrono::steady_clock::now() + kSpinTime;
        for (int spins = 0;; ++spins) {
            if (stopping_.load())
                return false;
            if (NewPost())
                return true;
            if (spins % 64 == 63 && std::chrono::steady_clock::now() >= sleepAt)
                break;
            PauseWhileWaiting(spins);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        sleeping_.store(true);
        wake_.wait(lock, [this] { return stopping_.load() || NewPost(); });
        sleeping_.store(false);
        return !stopping_.load();
    }

    bool NewPost() {
        const unsigned posts = posts_.load();
        if (posts == postsSeen_)
            return false;
        postsSeen_ = posts;
        return true;
    }

    // Either the helper sees the new post before it sleeps, or the caller
    // sees it sleeping and wakes it; the mutex closes the gap between the
    // helper's last look and its sleep.
    void WakeIfSleeping() {
        if (!sleeping_.load())
            return;
        { std::lock_guard<std::mutex> lock(mutex_); }
        wake_.notify_one();
    }

    std::atomic<SplitJob*> posted_{nullptr};
    std::atomic<unsigned> posts_{0};
    std::atomic<SplitJob*> busyWith_{nullptr};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> sleeping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    unsigned postsSeen_ = 0;  // the helper thread's own

    std::thread thread_;  // last: started once everything above exists
};

bool& BothCoresWanted() {
    static bool wanted = std::thread::hardware_concurrency() > 1;
    return wanted;
}

// The helper, started when first needed. Only the calling thread asks.
Helper* startedHelper = nullptr;

Helper& StartHelper() {
    static Helper helper;
    startedHelper = &helper;
    return helper;
}

}  // namespace

int RunChunks(SplitJob& job, int count) {
    assert(!HelperBusyWith(job));
    SplitJobRunner::Prepare(job, count);
    if (!UsingBothCores() || count <= 1)
        return SplitJobRunner::RunAsCaller(job);
    Helper& helper = StartHelper();
    helper.Post(job);
    const int flags = SplitJobRunner::RunAsCaller(job);
    helper.TakeBack();
    return flags;
}

bool HelperBusyWith(const SplitJob& job) {
    return startedHelper != nullptr && startedHelper->BusyWith(job);
}

void UseBothCores(bool on) {
    BothCoresWanted() = on && std::thread::hardware_concurrency() > 1;
}

bool UsingBothCores() {
    return BothCoresWanted();
}

}  // namespace quendrel
