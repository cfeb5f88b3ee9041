#include "dynamics/BothCores.h"

#include <atomic>
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quendrel {

namespace {

constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Takes chunks of the job until none is left; returns the failure flags raised.
int TakeChunks(std::atomic<int>& next, int count, const std::function<void(int)>& chunk) {
    for (int k = next.fetch_add(1, std::memory_order_relaxed); k < count;
         k = next.fetch_add(1, std::memory_order_relaxed)) {
        chunk(k);
    }
    return std::fetestexcept(kFailureFlags);
}

// Lets another thread get on with its work while this one waits: a pause of
// the processor, and now and then the rest of the time slice, so that a
// waiter never keeps the thread it waits for off a busy core.
void PauseWhileWaiting(int spins) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if (spins % 16 == 15)
        std::this_thread::yield();
}

// One helper thread. Between the sub-steps of a run it waits spinning, since
// the next job comes within a fraction of a millisecond and waking a sleeping
// thread costs as much; after kSpinTime without a job it sleeps.
//
// The helper joins a posted job only if the caller has not closed it yet, so
// a helper that does not get a core in time costs the caller nothing but the
// chunks it has already taken. Job data is written by the caller before
// posting and read by the helper only after it has joined, and the caller
// waits for a joined helper to finish before it returns: the two never touch
// the job at the same time.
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

    int Run(int count, const std::function<void(int)>& chunk) {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fegetenv(&environment_);
        chunk_ = &chunk;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        helperFlags_ = 0;
        phase_.store(Phase::Posted);
        WakeIfSleeping();

        const int flags = TakeChunks(next_, count, chunk);

        Phase expected = Phase::Posted;
        if (phase_.compare_exchange_strong(expected, Phase::Closed))
            return flags;  // the helper never joined
        for (int spins = 0; phase_.load(std::memory_order_acquire) != Phase::Done; ++spins)
            PauseWhileWaiting(spins);
        return flags | helperFlags_;
    }

  private:
    enum class Phase { Done, Posted, Joined, Closed };
    static constexpr std::chrono::milliseconds kSpinTime{2};

    void Serve() {
        while (AwaitJob()) {
            Phase expected = Phase::Posted;
            if (!phase_.compare_exchange_strong(expected, Phase::Joined))
                continue;  // closed before the helper came
            std::fesetenv(&environment_);
            std::feclearexcept(FE_ALL_EXCEPT);
            helperFlags_ = TakeChunks(next_, count_, *chunk_);
            phase_.store(Phase::Done, std::memory_order_release);
        }
    }

    // Waits until a job is posted (true) or the helper is to stop (false).
    bool AwaitJob() {
        const auto sleepAt = std::chrono::steady_clock::now() + kSpinTime;
        for (int spins = 0;; ++spins) {
            if (stopping_.load())
                return false;
            if (phase_.load() == Phase::Posted)
                return true;
            if (spins % 64 == 63 && std::chrono::steady_clock::now() >= sleepAt)
                break;
            PauseWhileWaiting(spins);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        sleeping_.store(true);
        wake_.wait(lock, [this] { return stopping_.load() || phase_.load() == Phase::Posted; });
        sleeping_.store(false);
        return !stopping_.load();
    }

    // Either the helper sees the new phase before it sleeps, or the caller
    // sees it sleeping and wakes it; the mutex closes the gap between the
    // helper's last look and its sleep.
    void WakeIfSleeping() {
        if (!sleeping_.load())
            return;
        { std::lock_guard<std::mutex> lock(mutex_); }
        wake_.notify_one();
    }

    std::atomic<Phase> phase_{Phase::Done};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> sleeping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;

    // The job under way.
    const std::function<void(int)>* chunk_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    std::fenv_t environment_{};
    int helperFlags_ = 0;

    std::thread thread_;  // last: started once everything above exists
};

bool& BothCoresWanted() {
    static bool wanted = std::thread::hardware_concurrency() > 1;
    return wanted;
}

}  // namespace

int RunChunks(int count, const std::function<void(int)>& chunk) {
    if (UsingBothCores() && count > 1) {
        static Helper helper;
        return helper.Run(count, chunk);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    std::atomic<int> next{0};
    return TakeChunks(next, count, chunk);
}

void UseBothCores(bool on) {
    BothCoresWanted() = on && std::thread::hardware_concurrency() > 1;
}

bool UsingBothCores() {
    return BothCoresWanted();
}

}  // namespace quendrel
