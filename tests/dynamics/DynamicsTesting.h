// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the dynamics tests.

#include <gtest/gtest.h>

#include <string>

#include "files/ModelFile.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel::testing {

// Makes slot i a present point at (x, y, z) at rest, in both copies and the view.
inline void PlacePoint(int i, Extended x, Extended y, Extended z) {
    IsGravon[i] = 1;
    PosX[i] = NewPosX[i] = ViewX[i] = x;
    PosY[i] = NewPosY[i] = ViewY[i] = y;
    PosZ[i] = NewPosZ[i] = ViewZ[i] = z;
    VelX[i] = NewVelX[i] = 0;
    VelY[i] = NewVelY[i] = 0;
    VelZ[i] = NewVelZ[i] = 0;
}

// Gives slot i the velocity (u, v, w) in both copies.
inline void SetVelocity(int i, Extended u, Extended v, Extended w) {
    VelX[i] = NewVelX[i] = u;
    VelY[i] = NewVelY[i] = v;
    VelZ[i] = NewVelZ[i] = w;
}

// The program-start state with 60 slots, A3 = 1 and the shells 0.3, 0.671, 1.2.
inline void ResetToReferenceLaw() {
    ResetGlobalState();
    TaonCount = 60;
    A3 = 1;
    B3 = 0.3L;
    C3 = 0.671L;
    D3 = 1.2L;
}

// The box text of each floating-point error.
inline std::string ErrorText(FloatingPointError::Kind kind) {
    switch (kind) {
        case FloatingPointError::Kind::DivisionByZero:
            return "Floating point division by zero";
        case FloatingPointError::Kind::InvalidOperation:
            return "Invalid floating point operation";
        case FloatingPointError::Kind::Overflow:
            return "Floating point overflow";
    }
    return {};
}

// Runs action and expects it to throw the floating-point error of the given kind.
template <typename Action>
void ExpectFloatingPointError(Action&& action, FloatingPointError::Kind kind) {
    try {
        action();
        ADD_FAILURE() << "expected \"" << ErrorText(kind) << "\", nothing was thrown";
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(error.kind(), kind);
        EXPECT_EQ(std::string(error.what()), ErrorText(kind));
    }
}

}  // namespace quendrel::testing
