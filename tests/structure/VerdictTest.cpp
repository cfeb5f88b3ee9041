// SPDX-License-Identifier: GPL-3.0-or-later
// Relax and the stability analysis judge a rest by one rule, in one wording.
#include "structure/Verdict.h"

#include <gtest/gtest.h>

#include <limits>

#include "structure/RelaxReport.h"
#include "structure/RestCases.h"

namespace quendrel {
namespace {

using testing::RestCase;

class RestVerdicts : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestVerdicts, AgreeBetweenRelaxAndTheAnalysis) {
    const RestCase& c = GetParam();
    testing::ResetToReferenceLaw();
    c.place();
    const RelaxResult relaxed = Relax(RelaxOptions{});
    ASSERT_TRUE(relaxed.converged) << RelaxSummary(relaxed, kDefaultFmax);
    const StabilityResult after = AnalyseStability();
    EXPECT_EQ(after.verdict, c.verdict) << VerdictText(after);
    EXPECT_EQ(VerdictText(after), c.text);
    // Where Relax judged the rest itself, it judged it as the analysis does.
    if (relaxed.rest) {
        EXPECT_EQ(relaxed.rest->verdict, c.verdict);
        EXPECT_EQ(relaxed.rest->unstableCount, after.unstableCount);
    }
    const std::string report = RelaxReport(relaxed, kDefaultFmax, after);
    EXPECT_TRUE(testing::ReportNamesRest(report, c)) << report;
}

INSTANTIATE_TEST_SUITE_P(Degenerate, RestVerdicts, ::testing::ValuesIn(testing::kRestCases),
                         [](const ::testing::TestParamInfo<RestCase>& info) {
                             return testing::RestCaseName(info.param);
                         });

TEST(RestVerdict, FlatBoundFollowsFromThePairBound) {
    EXPECT_EQ(kFlatBound, 59 * 1e-100L / kHessianStep * 180);
    RestFigures figures;
    figures.movingPoints = 2;
    figures.fmax = kDefaultFmax;
    figures.tolerance = kFlatBound;
    figures.internalOmega2 = {-1.26e-165L};
    EXPECT_EQ(JudgeRest(figures).verdict, Verdict::Flat);
    figures.internalOmega2 = {-2 * kFlatBound};
    EXPECT_EQ(JudgeRest(figures).verdict, Verdict::Saddle);
    figures.internalOmega2 = {kFlatBound / 2, 3};
    EXPECT_EQ(JudgeRest(figures).verdict, Verdict::Minimum);
    EXPECT_EQ(JudgeRest(figures).flatCount, 1);
    // A w^2 that is not a number is no minimum.
    figures.internalOmega2 = {std::numeric_limits<Extended>::quiet_NaN(), 3};
    EXPECT_EQ(JudgeRest(figures).verdict, Verdict::CannotEvaluate);
}

}  // namespace
}  // namespace quendrel
