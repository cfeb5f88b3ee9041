// SPDX-License-Identifier: GPL-3.0-or-later
// A checkpoint's packed copy of the model gives back the same state bit for bit.

#include "history/PackedState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "model/ModelState.h"

namespace quendrel {
namespace {

// Every piece of its own value, with the values a byte copy could get wrong:
// -0, a NaN with a payload, the largest and the smallest Extended, denormals.
ModelState VariedState() {
    ModelState state;
    int k = 0;
    for (const auto& piece : kStateNumbers)
        state.*piece.member = 0.125L * ++k;
    state.Taoscope = true;
    state.Construction = false;
    for (const auto& piece : kStatePointArrays) {
        for (int i = 1; i <= kMaxTaons; ++i)
            (state.*piece.member)[i] = std::ldexp(1.0L + i, k++ % 300 - 150);
    }
    state.PosX[1] = -0.0L;
    state.PosY[2] = std::numeric_limits<Extended>::quiet_NaN();
    state.VelZ[3] = std::numeric_limits<Extended>::max();
    state.NewVelX[4] = std::numeric_limits<Extended>::denorm_min();
    state.ViewZ[60] = -std::numeric_limits<Extended>::infinity();
    for (int i = 1; i <= kMaxTaons; ++i)
        state.IsGravon[i] = static_cast<Flag>(i * 37);
    state.StepNumber = -123456;
    return state;
}

TEST(PackedState, UnpacksToTheSameStateBitForBit) {
    const ModelState state = VariedState();
    const PackedState packed(state);
    EXPECT_EQ(FirstDifference(packed.Unpack(), state), "");
    EXPECT_EQ(packed.StepNumber(), -123456);
}

TEST(PackedState, EachPieceLandsInItsOwnPlace) {
    const ModelState base = VariedState();
    for (const auto& piece : kStatePointArrays) {
        ModelState changed = base;
        (changed.*piece.member)[17] = 99;
        const ModelState back = PackedState(changed).Unpack();
        EXPECT_EQ(FirstDifference(back, base), std::string(piece.name) + "[17]");
    }
}

TEST(PackedState, TakesLessThanTwoThirdsOfAModelState) {
    EXPECT_LT(3 * sizeof(PackedState), 2 * sizeof(ModelState));
}

}  // namespace
}  // namespace quendrel
