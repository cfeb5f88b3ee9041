// SPDX-License-Identifier: GPL-3.0-or-later
// The model as one value: taken from the program's variables and put back,
// every piece of it, and compared bit for bit.

#include "model/ModelState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "model/Global.h"

namespace quendrel {
namespace {

// A value of its own for every piece of the shared state a ModelState holds.
void GiveEveryPieceItsOwnValue() {
    // Starting from zero makes the outcome independent of the tests that ran before.
    ResetGlobalState();
    TaonCount = 60;
    // TimeStep gets 0.25, A1 1.25 and so on up to D3 with 10.25, so two numbers exchanged by
    // mistake would be noticed.
    Extended* const numbers[] = {&TimeStep, &A1, &B1, &A2, &B2, &C2, &D2, &A3, &B3, &C3, &D3};
    for (int k = 0; k < 11; ++k)
        *numbers[k] = 0.25L + k;
    // The value tells array and slot: PosX[1] is -101/3 and ViewZ[60] is -1560/3. Slots stay below
    // 100, so no two values coincide, and dividing by 3 fills the last bits of most, which a
    // detour through a shorter type would lose.
    PointArray<Extended>* const arrays[] = {&PosX,    &PosY,    &PosZ,    &VelX,    &VelY,
                                            &VelZ,    &NewPosX, &NewPosY, &NewPosZ, &NewVelX,
                                            &NewVelY, &NewVelZ, &ViewX,   &ViewY,   &ViewZ};
    for (int a = 0; a < 15; ++a) {
        for (int i = 1; i <= 60; ++i)
            (*arrays[a])[i] = -(100.0L * (a + 1) + i) / 3;
    }
    // Runs through 0 to 3, so a flag reduced to zero or one on the way would differ, as at slot 7,
    // which holds 3.
    for (int i = 1; i <= 60; ++i)
        IsGravon[i] = static_cast<Flag>(i % 4);
    controls::Taoscope = true;
    controls::Construction = true;
    StepNumber = 12345;
}

TEST(ModelState, RestorePutsBackEveryPieceThatCaptureTook) {
    GiveEveryPieceItsOwnValue();
    const ModelState taken = ModelState::Capture();

    // Without this reset, a piece that Restore forgot would still hold its old value and pass.
    ResetGlobalState();
    taken.Restore();

    EXPECT_EQ(FirstDifference(ModelState::Capture(), taken), "");
    // The checks from here on read the variables themselves: a piece missed by both Capture and
    // FirstDifference would still compare equal above.
    EXPECT_EQ(TimeStep, 0.25L);
    EXPECT_EQ(D3, 10.25L);
    EXPECT_EQ(PosX[1], -(100.0L + 1) / 3);
    EXPECT_EQ(NewVelZ[60], -(1200.0L + 60) / 3);
    EXPECT_EQ(ViewZ[60], -(1500.0L + 60) / 3);
    EXPECT_EQ(IsGravon[7], 3);
    EXPECT_TRUE(controls::Taoscope);
    EXPECT_TRUE(controls::Construction);
    EXPECT_EQ(StepNumber, 12345);
}

TEST(ModelState, CaptureLeavesOutWhatIsNotTheModel) {
    GiveEveryPieceItsOwnValue();
    const ModelState taken = ModelState::Capture();
    // Set after the capture, when these were still off, zero or empty; a Restore that touched them
    // would undo the new values.
    controls::Cool = controls::Warm = true;
    Scale = 120;
    ScreenX[3] = 40;
    FileName = "kept.var";

    taken.Restore();

    EXPECT_TRUE(controls::Cool && controls::Warm);
    EXPECT_EQ(Scale, 120);
    EXPECT_EQ(ScreenX[3], 40);
    EXPECT_EQ(FileName, "kept.var");
}

// One change to one piece, and the name FirstDifference must give for it.
struct PieceChange {
    // Serves as the expected answer of FirstDifference and as the text printed for a failing case.
    std::string name;
    std::function<void(ModelState&)> change;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PieceChange. Without it a failure would print the parameter as raw bytes.
void PrintTo(const PieceChange& c, std::ostream* os) {
    *os << c.name;
}

class ModelStateDifference : public ::testing::TestWithParam<PieceChange> {};

TEST_P(ModelStateDifference, NamesThePieceThatDiffers) {
    GiveEveryPieceItsOwnValue();
    const ModelState original = ModelState::Capture();
    // A copy, so the change below leaves original as it was.
    ModelState changed = original;

    GetParam().change(changed);

    EXPECT_EQ(FirstDifference(changed, original), GetParam().name);
    EXPECT_EQ(FirstDifference(original, original), "");
}

// The array cases take slots 1 and 60 as well as ones between, and D3 moves by only its last bit.
// Each change must differ from the value given at the start. Tests are named by index because
// names such as PosX[1] hold characters that GoogleTest does not allow.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfPiece, ModelStateDifference,
    ::testing::Values(PieceChange{"TimeStep", [](ModelState& s) { s.TimeStep = 0.001L; }},
                      PieceChange{"C2", [](ModelState& s) { s.C2 = -s.C2; }},
                      PieceChange{"D3", [](ModelState& s) { s.D3 = std::nextafter(s.D3, 100.0L); }},
                      PieceChange{"Taoscope", [](ModelState& s) { s.Taoscope = false; }},
                      PieceChange{"Construction", [](ModelState& s) { s.Construction = false; }},
                      PieceChange{"PosX[1]", [](ModelState& s) { s.PosX[1] = 0; }},
                      PieceChange{"VelZ[60]", [](ModelState& s) { s.VelZ[60] = 0; }},
                      PieceChange{"NewVelY[17]", [](ModelState& s) { s.NewVelY[17] = 0; }},
                      PieceChange{"ViewZ[30]", [](ModelState& s) { s.ViewZ[30] = 0; }},
                      PieceChange{"IsGravon[5]", [](ModelState& s) { s.IsGravon[5] = 9; }},
                      PieceChange{"StepNumber", [](ModelState& s) { s.StepNumber = 0; }}),

    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ModelState, SameBitsLooksAtTheTenSignificantBytesOnly) {
    Extended a = 1.5L, b = 1.5L;
    reinterpret_cast<unsigned char*>(&b)[12] = 0x5A;  // padding beyond the ten bytes
    EXPECT_TRUE(SameBits(a, b));
    // These two are equal under ==, yet their sign bits differ.
    EXPECT_FALSE(SameBits(0.0L, -0.0L));
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    // The reverse case: a NaN is not equal to itself under ==, but its bits are the same.
    EXPECT_TRUE(SameBits(nan, nan));
    EXPECT_FALSE(SameBits(a, std::nextafter(a, 2.0L)));
}

TEST(ModelState, ATableOfTheNumbersInAnyOrderIsPutInTheRecordOrder) {
    // The model record's order, written out: dt, then the parameters by group.
    const std::string recordOrder[] = {"dt", "A1", "B1", "A2", "B2", "C2",
                                       "D2", "A3", "B3", "C3", "D3"};
    // The entries are shuffled on purpose, so that a table merely passed through would fail. Being
    // constexpr, the ordering is done while compiling.
    constexpr auto ordered = InNumberOrder<const char*>({
        {&ModelState::D3, "D3"},
        {&ModelState::A3, "A3"},
        {&ModelState::C2, "C2"},
        {&ModelState::A1, "A1"},
        {&ModelState::TimeStep, "dt"},
        {&ModelState::B3, "B3"},
        {&ModelState::D2, "D2"},
        {&ModelState::B1, "B1"},
        {&ModelState::C3, "C3"},
        {&ModelState::B2, "B2"},
        {&ModelState::A2, "A2"},
    });
    // Stops the test on a wrong size, before the loop could read past the end of recordOrder.
    ASSERT_EQ(ordered.size(), std::size(recordOrder));
    for (std::size_t k = 0; k < ordered.size(); ++k)
        EXPECT_EQ(ordered[k], recordOrder[k]) << k;
    // Places count from 0: dt is 0, A1 1, B1 2, A2 3, B2 4 and C2 5.
    EXPECT_EQ(NumberPlace(&ModelState::C2), 5u);
}

}  // namespace
}  // namespace quendrel
