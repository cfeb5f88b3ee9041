// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Global.h"

#include <gtest/gtest.h>

namespace quendrel {
namespace {

// Samples scalars, arrays, the rotation, the file name and the flags. Several arrays are set at
// slot 60, so a reset that stops one slot short is caught.
TEST(GlobalState, ResetPutsEveryVariableBackToZero) {
    TaonCount = 60;
    TimeStep = 0.01L;
    D3 = 1.2L;
    PosX[1] = 1;
    NewVelZ[60] = 2;
    ViewY[30] = 3;
    ScreenX[60] = 5;
    IsGravon[60] = 1;
    Rot.Rot22 = 1;
    Scale = 120;
    FileName = "a.var";
    ModelRecord[3783] = 7;
    controls::Taoscope = controls::Cool = controls::Diagonal = true;

    ResetGlobalState();

    EXPECT_EQ(TaonCount, 0);
    EXPECT_EQ(TimeStep, 0);
    EXPECT_EQ(D3, 0);
    EXPECT_EQ(PosX[1], 0);
    EXPECT_EQ(NewVelZ[60], 0);
    EXPECT_EQ(ViewY[30], 0);
    EXPECT_EQ(ScreenX[60], 0);
    EXPECT_EQ(IsGravon[60], 0);
    EXPECT_EQ(Rot.Rot22, 0);
    EXPECT_EQ(Scale, 0);
    EXPECT_TRUE(FileName.empty());
    EXPECT_EQ(ModelRecord[3783], 0);
    // One flag left on is enough to fail this.
    EXPECT_FALSE(controls::Taoscope || controls::Cool || controls::Diagonal);
}

// Writes both ends of the range with different values, so slots that shared storage would show;
// slot 2 must keep the zero from the reset.
TEST(GlobalState, PointArraysAddressSlotsOneToSixty) {
    ResetGlobalState();
    PosX[1] = 1;
    PosX[60] = 60;
    EXPECT_EQ(PosX[1], 1);
    EXPECT_EQ(PosX[60], 60);
    EXPECT_EQ(PosX[2], 0);
}

}  // namespace
}  // namespace quendrel
