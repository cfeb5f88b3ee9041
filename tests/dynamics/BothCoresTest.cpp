#include "dynamics/BothCores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <vector>

namespace quendrel {
namespace {

// Every case runs with and without the helper thread.
class BothCoresTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { UseBothCores(GetParam()); }
    void TearDown() override {
        UseBothCores(true);
        std::fesetround(FE_TONEAREST);
    }
};

TEST_P(BothCoresTest, RunsEveryChunkExactlyOnce) {
    for (int count : {0, 1, 2, 3, 57, 500}) {
        std::vector<std::atomic<int>> runs(count);
        EXPECT_EQ(RunChunks(count, [&runs](int k) { runs[k].fetch_add(1); }), 0);
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(runs[k].load(), 1) << "chunk " << k << " of " << count;
    }
}

// Whichever thread runs the failing chunk, its flag comes back; flags raised
// before the call do not.
TEST_P(BothCoresTest, ReportsTheFailureFlagsOfAnyChunk) {
    constexpr int kCount = 64;
    for (int failing = 0; failing < kCount; ++failing) {
        std::feraiseexcept(FE_INVALID);
        const int flags = RunChunks(kCount, [failing](int k) {
            volatile long double big = 1e4000L;
            if (k == failing)
                big = big * big;
        });
        EXPECT_EQ(flags, FE_OVERFLOW) << "chunk " << failing;
    }
    EXPECT_EQ(RunChunks(kCount, [](int) {}), 0);
}

// The helper computes under the caller's rounding mode.
TEST_P(BothCoresTest, ChunksComputeUnderTheCallersRounding) {
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TONEAREST}) {
        std::fesetround(mode);
        volatile long double one = 1;
        const long double expected = one / 3;
        std::vector<long double> thirds(200);
        RunChunks(200, [&thirds](int k) {
            volatile long double numerator = 1;
            thirds[k] = numerator / 3;
        });
        for (int k = 0; k < 200; ++k)
            ASSERT_EQ(thirds[k], expected) << "mode " << mode << " chunk " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(HelperOnAndOff, BothCoresTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BothCores" : "OneCore"; });

}  // namespace
}  // namespace quendrel
