// SPDX-License-Identifier: GPL-3.0-or-later
// A search of two free points finds every well of the pair law within its
// reach, each once, and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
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

TEST_F(TwoPointSearch, FindsEachWellWithinReachOnce) {
    const std::vector<double> wells = WellsOfPairLaw(session_, 0.05, 2.5);
    testing::PlacePoint(2, 0.5L, 0, 0);
    for (double w : wells)
        std::cerr << "well " << w << "\n";
    ASSERT_EQ(wells.size(), 4u);  // 0.100395, 0.298946, 0.668643, 1.195784
    auto database = LandscapeDatabase::ForLaw(path_, PresentLaw());
    SearchPlan plan;
    plan.hops = std::getenv("HOPS") ? std::atoi(std::getenv("HOPS")) : 150;
    plan.settings.seed = std::getenv("SEED") ? std::atoi(std::getenv("SEED")) : 7;
    plan.settings.stepSize = 0.4L;
    plan.settings.temperature = 0.1L;
    std::map<HopResult, int> results;
    plan.walkers = std::getenv("WALKERS") ? std::atoi(std::getenv("WALKERS")) : 1;
    for (int w = 0; w < plan.walkers; ++w) {
        testing::PlacePoint(1, 0, 0, 0);
        testing::PlacePoint(2, 0.5L, 0, 0);
        ASSERT_TRUE(RunWalker(
            session_, *database, w, plan, [] { return true; }, [&](HopResult r) { ++results[r]; }));
    }
    for (auto [r, n] : results)
        std::cerr << int(r) << ": " << n << "\n";
    for (const auto& s : database->Structures())
        std::cerr << PairDistanceOf(s) << " " << (double)s.potential << " " << s.timesFound << "\n";

    const auto structures = database->Structures();
    ASSERT_EQ(structures.size(), wells.size());
    std::vector<double> found;
    std::int64_t times = 0;
    for (const StructureRecord& s : structures) {
        found.push_back(PairDistanceOf(s));
        times += s.timesFound;
    }
    std::sort(found.begin(), found.end());
    for (std::size_t k = 0; k < wells.size(); ++k) {
        EXPECT_NEAR(found[k], wells[k], 1e-6) << "well " << k;
    }
    EXPECT_LE(times, plan.hops + 1);
}

}  // namespace
}  // namespace quendrel::landscape
namespace quendrel::landscape {
TEST(Debug, Wells) {
    for (double r : {0.12, 0.2, 0.35, 0.45, 0.6, 0.9, 1.3}) {
        testing::ResetToReferenceLaw();
        testing::PlacePoint(1, 0, 0, 0);
        testing::PlacePoint(2, r, 0.01, 0);
        session::Session s;
        auto res = s.Relax({});
        auto st = s.Analyse();
        std::cerr << r << " outcome " << int(res.outcome) << " it " << res.iterations << " F "
                  << (double)res.largestForce << " -> " << (double)PosX[2] << " " << VerdictText(st)
                  << "\n";
    }
}
}  // namespace quendrel::landscape
