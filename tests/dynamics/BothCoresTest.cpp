// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/BothCores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <chrono>
#include <functional>
#include <thread>

namespace quendrel {
namespace {

// A job whose chunk k computes value(k); the caller's results must end up
// holding exactly those values.
class TableJob final : public SplitJob {
  public:
    std::function<long double(int)> value;
    long double results[kMaxChunks] = {};
    int callerComputations[kMaxChunks] = {};

    void Compute(int chunk, bool byHelper) override {
        if (byHelper) {
            helperResults_[chunk] = value(chunk);
        } else {
            results[chunk] = value(chunk);
            ++callerComputations[chunk];
        }
    }
    void TakeOver(int chunk) override { results[chunk] = helperResults_[chunk]; }

    void Clear() {
        for (int k = 0; k < kMaxChunks; ++k) {
            results[k] = -1;
            callerComputations[k] = 0;
        }
    }

  private:
    long double helperResults_[kMaxChunks] = {};
};

// Some work, so that the helper gets to take chunks.
long double Slow(int k, int base) {
    volatile long double sum = 0;
    for (int n = 0; n < 200; ++n)
        sum = sum + n;
    return base * 1000 + k + (sum - sum);
}

// Two jobs taken in turns, each only while the helper is not busy with it,
// as the force computation takes them; they end only once the helper has let
// go of them.
class TwoJobs {
  public:
    ~TwoJobs() {
        for (const TableJob& job : jobs_) {
            while (HelperBusyWith(job))
                std::this_thread::yield();
        }
    }

    TableJob& Free() {
        TableJob& job = HelperBusyWith(jobs_[0]) ? jobs_[1] : jobs_[0];
        EXPECT_FALSE(HelperBusyWith(job));
        job.Clear();
        return job;
    }

  private:
    TableJob jobs_[2];
};

// Every case runs with and without the helper thread.
class BothCoresTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { UseBothCores(GetParam()); }
    void TearDown() override {
        UseBothCores(true);
        std::fesetround(FE_TONEAREST);
    }
    TwoJobs jobs;
};

TEST_P(BothCoresTest, EveryChunkReachesTheCallersResultsOnce) {
    for (int round = 0; round < 300; ++round) {
        for (int count : {0, 1, 2, 3, 57, SplitJob::kMaxChunks}) {
            TableJob& job = jobs.Free();
            job.value = [round](int k) { return Slow(k, round); };
            ASSERT_EQ(RunChunks(job, count), 0);
            for (int k = 0; k < count; ++k) {
                ASSERT_EQ(job.results[k], Slow(k, round)) << "chunk " << k << " of " << count;
                ASSERT_LE(job.callerComputations[k], 1);
            }
            for (int k = count; k < SplitJob::kMaxChunks; ++k)
                ASSERT_EQ(job.results[k], -1) << "chunk " << k << " of " << count;
        }
    }
}

// Whichever thread computes the failing chunk, its flag comes back; flags
// raised before the call do not.
TEST_P(BothCoresTest, ReportsTheFailureFlagsOfAnyChunk) {
    constexpr int kCount = 64;
    for (int failing = 0; failing < kCount; ++failing) {
        TableJob& job = jobs.Free();
        job.value = [failing](int k) {
            volatile long double big = 1e4000L;
            if (k == failing)
                big = big * big;
            return Slow(k, 1);
        };
        std::feraiseexcept(FE_INVALID);
        EXPECT_EQ(RunChunks(job, kCount), FE_OVERFLOW) << "chunk " << failing;
    }
    TableJob& job = jobs.Free();
    job.value = [](int k) { return Slow(k, 2); };
    EXPECT_EQ(RunChunks(job, kCount), 0);
}

// The helper computes under the caller's rounding.
TEST_P(BothCoresTest, ChunksComputeUnderTheCallersRounding) {
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TONEAREST}) {
        std::fesetround(mode);
        volatile long double one = 1;
        const long double expected = one / 3;
        TableJob& job = jobs.Free();
        job.value = [](int k) {
            volatile long double numerator = 1;
            return numerator / 3 + Slow(k, 0) * 0;
        };
        RunChunks(job, SplitJob::kMaxChunks);
        for (int k = 0; k < SplitJob::kMaxChunks; ++k)
            ASSERT_EQ(job.results[k], expected) << "mode " << mode << " chunk " << k;
    }
}

// A helper that is still at a chunk the caller took over lets go of the job.
TEST_P(BothCoresTest, HelperLetsGoOfEveryJob) {
    TableJob& job = jobs.Free();
    job.value = [](int k) { return Slow(k, 3); };
    RunChunks(job, SplitJob::kMaxChunks);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HelperBusyWith(job) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FALSE(HelperBusyWith(job));
}

// A job whose chunks stall on the helper until the test lets them go.
class StallingJob final : public SplitJob {
  public:
    std::atomic<bool> helperStalled{false};
    std::atomic<bool> release{false};
    long double results[kMaxChunks] = {};

    void Compute(int chunk, bool byHelper) override {
        if (!byHelper) {
            results[chunk] = Slow(chunk, 5);
            return;
        }
        helperStalled.store(true);
        while (!release.load())
            std::this_thread::yield();
        helperResults_[chunk] = -2;  // would show if it were ever taken over
    }
    void TakeOver(int chunk) override { results[chunk] = helperResults_[chunk]; }

  private:
    long double helperResults_[kMaxChunks] = {};
};

// The caller never waits for a helper that has lost its core: it computes the
// helper's chunk itself, and the helper's late result is dropped.
TEST(BothCoresStall, CallerFinishesWithoutAStalledHelper) {
    UseBothCores(true);
    if (!UsingBothCores())
        GTEST_SKIP() << "one core only";
    StallingJob job;
    for (int attempt = 0; attempt < 50 && !job.helperStalled.load(); ++attempt) {
        while (HelperBusyWith(job))
            std::this_thread::yield();
        EXPECT_EQ(RunChunks(job, SplitJob::kMaxChunks), 0);
    }
    ASSERT_TRUE(job.helperStalled.load()) << "the helper never took a chunk";
    EXPECT_TRUE(HelperBusyWith(job));
    job.release.store(true);
    while (HelperBusyWith(job))
        std::this_thread::yield();
    for (int k = 0; k < SplitJob::kMaxChunks; ++k)
        EXPECT_EQ(job.results[k], Slow(k, 5)) << "chunk " << k;
}

INSTANTIATE_TEST_SUITE_P(HelperOnAndOff, BothCoresTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BothCores" : "OneCore"; });

}  // namespace
}  // namespace quendrel
