// SPDX-License-Identifier: GPL-3.0-or-later
// The example models shipped with the program: each is a readable model with
// a commentary; the square and the spiral are the built-in figures as
// models; two and three points rest at a minimum of the law, where no force
// acts and every small displacement raises the potential energy.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "dynamics/Energy.h"
#include "dynamics/InteractionLaw.h"
#include "figures/Figures.h"
#include "figures/SquareFigure.h"
#include "files/ModelFile.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

class ExampleModel : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ResetGlobalState();
        TaonCount = 60;
    }
    void TearDown() override { ResetGlobalState(); }
    static std::filesystem::path File(const std::string& name) {
        return testing::ModelsDir() / name;
    }
    // Reads the example into the program's variables; its present points.
    static int Load(const std::string& name) {
        ReadModelFile(File(name).string());
        UnpackModelRecord();
        int present = 0;
        for (int i = 1; i <= 60; ++i)
            present += IsGravon[i] ? 1 : 0;
        return present;
    }
};

TEST_P(ExampleModel, IsAModelWithACommentary) {
    const std::string name = GetParam();
    EXPECT_EQ(std::filesystem::file_size(File(name + ".var")), 3784u);
    EXPECT_GT(testing::ReadWholeFile(File(name + ".txt")).size(), 80u)
        << name << ".txt says too little about what the example shows";
    EXPECT_GT(Load(name + ".var"), 1);
    EXPECT_GT(TimeStep, 0);
    for (int i = 1; i <= 60; ++i) {
        if (IsGravon[i]) {
            EXPECT_TRUE(std::isfinite(PosX[i] + PosY[i] + PosZ[i] + VelX[i] + VelY[i] + VelZ[i]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleModel,
                         ::testing::Values("lattice60", "square", "spiral", "two-points",
                                           "three-points"));

using ExampleFigures = ExampleModel;

TEST_F(ExampleFigures, TheSquareIsTheBuiltInSquare) {
    BuildSquareFigure();
    const ModelState square = ModelState::Capture();
    ASSERT_EQ(Load("square.var"), 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(PosX[i], square.PosX[i]) << i;
        EXPECT_EQ(PosY[i], square.PosY[i]) << i;
        EXPECT_EQ(PosZ[i], square.PosZ[i]) << i;
        EXPECT_EQ(VelX[i] + VelY[i] + VelZ[i], 0) << i;
    }
    for (const StatePiece<Extended>& number : kStateNumbers) {
        if (number.variable != &TimeStep) {
            EXPECT_EQ(*number.variable, square.*number.member) << number.name;
        }
    }
}

TEST_F(ExampleFigures, TheSpiralIsTheBuiltInSpiralAtRest) {
    SpiralMode = true;
    FigureKind = 1;  // the tetrahedral spiral
    BuildFigure();
    SpiralMode = false;
    std::array<std::array<Extended, 3>, 19> spiral;
    for (int i = 1; i <= 19; ++i)
        spiral[i - 1] = {ViewX[i], ViewY[i], ViewZ[i]};
    ASSERT_EQ(Load("spiral.var"), 19);
    for (int i = 1; i <= 19; ++i) {
        EXPECT_EQ(PosX[i], spiral[i - 1][0]) << i;
        EXPECT_EQ(PosY[i], spiral[i - 1][1]) << i;
        EXPECT_EQ(PosZ[i], spiral[i - 1][2]) << i;
        EXPECT_EQ(VelX[i] + VelY[i] + VelZ[i], 0) << i;
    }
}

class PointsAtAMinimum : public ExampleModel {};

// At rest, no force on any point, and the potential rises wherever the points
// are pushed a little (the law's minimum, not a saddle).
TEST_P(PointsAtAMinimum, RestWhereTheLawHasAMinimum) {
    const int present = Load(GetParam());
    ASSERT_GE(present, 2);
    for (int i = 1; i <= present; ++i) {
        ASSERT_TRUE(IsGravon[i]);
        EXPECT_EQ(VelX[i] + VelY[i] + VelZ[i], 0);
        EXPECT_NEAR(static_cast<double>(ForceX(i)), 0, 1e-9) << i;
        EXPECT_NEAR(static_cast<double>(ForceY(i)), 0, 1e-9) << i;
        EXPECT_NEAR(static_cast<double>(ForceZ(i)), 0, 1e-9) << i;
    }
    const Extended resting = PairsPotentialFrom(1);
    std::mt19937 random(7);
    std::normal_distribution<double> push(0, 1e-3);
    for (int trial = 0; trial < 50; ++trial) {
        Load(GetParam());
        for (int i = 1; i <= present; ++i) {
            PosX[i] += push(random);
            PosY[i] += push(random);
            PosZ[i] += push(random);
        }
        EXPECT_GT(PairsPotentialFrom(1), resting) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PointsAtAMinimum,
                         ::testing::Values("two-points.var", "three-points.var"));

}  // namespace
}  // namespace quendrel
