#include "dynamics/BothCores.h"

#include <atomic>
#include <cfenv>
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

// One helper thread that sleeps between jobs. The helper joins a posted job
// only if the caller has not closed it yet, so a helper that does not get a
// core in time costs the caller nothing but the chunks it has already taken.
// Job data is written by the caller before posting and read by the helper
// only after it has joined, and the caller waits for a joined helper to
// finish before it returns: the two never touch the job at the same time.
class Helper {
  public:
    Helper() : thread_([this] { Serve(); }) {}
    ~Helper() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        posted_.notify_one();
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
        {
            std::lock_guard<std::mutex> lock(mutex_);
            phase_ = Phase::Posted;
        }
        posted_.notify_one();

        const int flags = TakeChunks(next_, count, chunk);

        std::unique_lock<std::mutex> lock(mutex_);
        if (phase_ == Phase::Posted) {
            phase_ = Phase::Closed;  // the helper never joined
            return flags;
        }
        finished_.wait(lock, [this] { return phase_ == Phase::Done; });
        return flags | helperFlags_;
    }

  private:
    enum class Phase { Done, Posted, Joined, Closed };

    void Serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            posted_.wait(lock, [this] { return stopping_ || phase_ == Phase::Posted; });
            if (stopping_)
                return;
            phase_ = Phase::Joined;
            lock.unlock();
            std::fesetenv(&environment_);
            std::feclearexcept(FE_ALL_EXCEPT);
            helperFlags_ = TakeChunks(next_, count_, *chunk_);
            lock.lock();
            phase_ = Phase::Done;
            finished_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable finished_;
    Phase phase_ = Phase::Done;  // guarded by mutex_
    bool stopping_ = false;      // guarded by mutex_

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
