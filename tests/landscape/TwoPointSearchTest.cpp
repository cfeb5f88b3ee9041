// SPDX-License-Identifier: GPL-3.0-or-later
// A search of two free points finds every well of the pair law within its
// reach, each once, and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "dynamics/DynamicsTesting.h"
#include "landscape/LandscapeSearch.h"
#include "support/TestSupport.h"

namespace quendrel::landscape {
namespace {

// V of the two points r apart.
Extended PotentialAt(session::Session& session, Extended r) {
    testing::PlacePoint(2, r, 0, 0);
    return session.Energy().potential;
}

// The wells of V(r) in [low, high]: a scan for its local minima, each refined
// by golden-section search.
std::vector<double> WellsOfPairLaw(session::Session& session, double low, double high) {
    const auto v = [&](Extended r) { return PotentialAt(session, r); };
    std::vector<double> wells;
    const double step = 1e-4;
    for (double r = low + step; r + step < high; r += step) {
        if (!(v(r) < v(r - step) && v(r) <= v(r + step))) {
            continue;
        }
        Extended a = r - step, b = r + step;
        const Extended golden = (std::sqrt(5.0L) - 1) / 2;
        for (int k = 0; k < 200 && b - a > 1e-15L; ++k) {
            const Extended c = b - golden * (b - a), d = a + golden * (b - a);
            if (v(c) < v(d)) {
                b = d;
            } else {
                a = c;
            }
        }
        wells.push_back(static_cast<double>((a + b) / 2));
    }
    return wells;
}

double PairDistanceOf(const StructureRecord& structure) {
    const auto& p = structure.positions;
    return static_cast<double>(std::sqrt((p[3] - p[0]) * (p[3] - p[0]) +
                                         (p[4] - p[1]) * (p[4] - p[1]) +
                                         (p[5] - p[2]) * (p[5] - p[2])));
}

class TwoPointSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ResetToReferenceLaw();
        testing::PlacePoint(1, 0, 0, 0);
        testing::PlacePoint(2, 0.5L, 0, 0);
        path_ = folder_.File("two-points.db");
    }

    quendrel::testing::TempFolder folder_;
    std::string path_;
    session::Session session_;
};

// The pair law's inner wells are narrow: a hop of step 0.4 lands in the
// well at 0.100 about once in 5,000 hops, so the search is long; the
// optimised build does it in seconds.
TEST_F(TwoPointSearch, FindsEachWellWithinReachOnce) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "twenty thousand hops: run in the optimised build";
#endif
    const std::vector<double> wells = WellsOfPairLaw(session_, 0.05, 2.5);
    ASSERT_EQ(wells.size(), 4u);  // 0.100395, 0.298946, 0.668643, 1.195784
    testing::PlacePoint(2, 0.5L, 0, 0);
    auto database = LandscapeDatabase::ForLaw(path_, PresentLaw());
    SearchPlan plan;
    plan.hops = 20000;
    plan.settings.seed = 7;
    plan.settings.stepSize = 0.4L;
    plan.settings.temperature = 0.1L;
    ASSERT_TRUE(RunWalker(session_, *database, 0, plan, [] { return true; }));

    const auto structures = database->Structures();
    ASSERT_EQ(structures.size(), wells.size());
    std::vector<double> found;
    for (const StructureRecord& s : structures) {
        found.push_back(PairDistanceOf(s));
    }
    std::sort(found.begin(), found.end());
    for (std::size_t k = 0; k < wells.size(); ++k) {
        EXPECT_NEAR(found[k], wells[k], 1e-6) << "well " << k;
    }
    // The three shell wells agree in V to 3e-11 and are three structures.
    EXPECT_NEAR(static_cast<double>(structures[0].potential - structures[2].potential), 0, 1e-10);
}

}  // namespace
}  // namespace quendrel::landscape
