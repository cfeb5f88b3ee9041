// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/GravonValues.h"

#include <gtest/gtest.h>

#include "model/Errors.h"
#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel {
namespace {

// Checks how typed texts reach the model's global arrays and parameters, and how the gravons'
// values then reach their working copies. The functions are called directly, with no dialog, and
// their effects are read back from the globals. Since those globals outlive a test, SetUp resets
// them, sets TaonCount to its maximum and makes the dot the decimal separator. StorePoint and
// TakeOverParameters convert and store text by text and throw at the first bad one, so a failure
// test looks at both sides of that place: new values before it, old ones after it.
class GravonValuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGlobalState();
        TaonCount = kMaxTaons;
        DecimalSeparator = '.';
    }
    void TearDown() override { DecimalSeparator = '.'; }
};

TEST_F(GravonValuesTest, StoresEachTextIntoItsOwnArrayAndTheFlagLast) {
    // The texts run x, y, z and then the three velocities; six different numbers make any swapped
    // pair of arrays show.
    StorePoint(5, {"1", "2", "3", "4", "5", "6"}, true);
    EXPECT_EQ(PosX[5], 1);
    EXPECT_EQ(PosY[5], 2);
    EXPECT_EQ(PosZ[5], 3);
    EXPECT_EQ(VelX[5], 4);
    EXPECT_EQ(VelY[5], 5);
    EXPECT_EQ(VelZ[5], 6);
    EXPECT_TRUE(IsGravon[5]);
    // Only the published copy changes.
    EXPECT_EQ(NewPosX[5], 0);
    EXPECT_EQ(NewVelX[5], 0);
    EXPECT_EQ(ViewX[5], 0);
    EXPECT_EQ(PosX[4], 0);
    EXPECT_EQ(PosX[6], 0);

    StorePoint(5, {"1", "2", "3", "4", "5", "6"}, false);
    EXPECT_FALSE(IsGravon[5]);
    EXPECT_EQ(PosZ[5], 3) << "an unticked point keeps its values";
}

TEST_F(GravonValuesTest, StopsAtTheFirstBadTextWithTheEarlierValuesStored) {
    // These two marks must survive: the fourth text fails, so x, y and z are stored, VelX keeps
    // its 9 and the flag stays set although false was passed.
    IsGravon[5] = 1;
    VelX[5] = 9;
    try {
        StorePoint(5, {"1", "2", "3", "4,5", "5", "6"}, false);
        FAIL() << "a comma is no decimal separator here";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'4,5' is not a valid floating point value");
    }
    EXPECT_EQ(PosX[5], 1);
    EXPECT_EQ(PosZ[5], 3);
    EXPECT_EQ(VelX[5], 9);
    EXPECT_EQ(VelY[5], 0);
    EXPECT_TRUE(IsGravon[5]) << "the flag is not taken over";
}

TEST_F(GravonValuesTest, TakesOverDtAndTheTenParametersInOrder) {
    // The last text has an exponent and reads as 10, which fits k + 1 at k = 9.
    TakeOverParameters({"0.01", "1", "2", "3", "4", "5", "6", "7", "8", "9", "1E1"});
    EXPECT_EQ(TimeStep, 0.01L);
    const Extended values[] = {A1, B1, A2, B2, C2, D2, A3, B3, C3, D3};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(values[k], k + 1) << "parameter " << k;
}

TEST_F(GravonValuesTest, KeepsTheParametersAfterABadOne) {
    A3 = 42;
    // The empty text is d2, place 6 with dt as place 0. The values up to c2 are stored by then, D2
    // keeps the reset's 0 and A3 its 42.
    EXPECT_THROW(TakeOverParameters({"0.5", "1", "2", "3", "4", "5", "", "7", "8", "9", "10"}),
                 ConversionError);
    EXPECT_EQ(TimeStep, 0.5L);
    EXPECT_EQ(C2, 5);
    EXPECT_EQ(D2, 0);
    EXPECT_EQ(A3, 42);
}

TEST_F(GravonValuesTest, ReadsTheTextSoLongValuesComeBackAtTheirDigits) {
    TakeOverParameters({"0", "2.718281828459045235", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(A1, 2.718281828459045235L);
}

// A value with more digits than the 15 shown: a field showing it unchanged
// leaves it whole; a changed field is read.
constexpr Extended kLong = 2.718281828459045235L;

TEST_F(GravonValuesTest, AnUntouchedFieldLeavesItsValueWhole) {
    TimeStep = kLong;
    D3 = kLong;
    PosY[2] = kLong;
    const std::string shown = FormatGeneral(kLong);
    ASSERT_EQ(shown, "2.71828182845905");
    // The text given for dt equals what TimeStep formats to, so TimeStep is left alone; "1.25"
    // differs from what D3 formats to and is read.
    TakeOverParameters({shown, "0", "0", "0", "0", "0", "0", "0", "0", "0", "1.25"});
    EXPECT_EQ(TimeStep, kLong);
    EXPECT_EQ(D3, 1.25L);
    StorePoint(2, {"1", shown, "3", "0", "0", "0"}, true);
    EXPECT_EQ(PosY[2], kLong);
    EXPECT_EQ(PosX[2], 1);
}

struct FailingPlace {
    int position;  // of the bad text in the take-over order
};

class TakeOverFailure : public GravonValuesTest,
                        public ::testing::WithParamInterface<FailingPlace> {};

TEST_P(TakeOverFailure, NamesThePlaceOfTheBadText) {
    ParameterTexts texts{"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    // Listed in take-over order, so the index equals the position an error reports: 0 is dt, 6 is
    // d2, 10 is d3.
    std::string* all[] = {&texts.dt, &texts.a1, &texts.b1, &texts.a2, &texts.b2, &texts.c2,
                          &texts.d2, &texts.a3, &texts.b3, &texts.c3, &texts.d3};
    *all[GetParam().position] = "1,5";
    try {
        TakeOverParameters(texts);
        FAIL() << "no error";
    } catch (const TakeOverError& e) {
        EXPECT_EQ(e.position(), GetParam().position);
        EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TakeOverFailure,
                         ::testing::Values(FailingPlace{0}, FailingPlace{6}, FailingPlace{10}));

TEST_F(GravonValuesTest, SeedsTheCopiesOfGravonsOnly) {
    for (int i : {3, 4}) {
        PosX[i] = i;
        PosY[i] = 10 * i;
        PosZ[i] = 100 * i;
        VelX[i] = -i;
        VelY[i] = -10 * i;
        VelZ[i] = -100 * i;
        // 0.5 equals none of the whole numbers above, so it shows whether a copy was written.
        NewPosX[i] = ViewX[i] = NewVelX[i] = 0.5L;
    }
    IsGravon[3] = 2;  // any non-zero byte marks a gravon
    SeedCopiesOfGravons();

    EXPECT_EQ(ViewX[3], 3);
    EXPECT_EQ(ViewY[3], 30);
    EXPECT_EQ(ViewZ[3], 300);
    EXPECT_EQ(NewPosX[3], 3);
    EXPECT_EQ(NewPosY[3], 30);
    EXPECT_EQ(NewPosZ[3], 300);
    EXPECT_EQ(NewVelX[3], -3);
    EXPECT_EQ(NewVelY[3], -30);
    EXPECT_EQ(NewVelZ[3], -300);

    // Point 4 has values too but no flag, so its copies stay at 0.5.
    EXPECT_EQ(ViewX[4], 0.5L);
    EXPECT_EQ(NewPosX[4], 0.5L);
    EXPECT_EQ(NewVelX[4], 0.5L);
}

}  // namespace
}  // namespace quendrel
