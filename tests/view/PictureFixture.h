// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Common ground of the picture tests: a fresh state and a canvas of the
// picture area's size on which model coordinates map straight to pixels.

#include <gtest/gtest.h>

#include "model/Global.h"
#include "support/InMemoryCanvas.h"
#include "view/Pictures.h"

namespace quendrel::testing {

inline constexpr int kAreaWidth = 703;
inline constexpr int kAreaPanTop = 193;
// Fills the canvas before each drawing so that blanking shows.
inline constexpr Color kUntouched{10, 20, 30};

class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGlobalState();
        TaonCount = kMaxTaons;
        // Scale 2 and centre 0: the point (x, y, z) lands on the pixel (x, z).
        Scale = 2;
        CenterX = 0;
        CenterY = 0;
        controls::Taoscope = false;
        controls::Diagonal = false;
    }

    // Puts point i at the pixel (x, y), with an arbitrary depth.
    void Place(int i, long double x, long double y) {
        ViewX[i] = x;
        ViewY[i] = 7 * i;
        ViewZ[i] = y;
    }

    void AddGravon(int i, long double x, long double y) {
        Place(i, x, y);
        IsGravon[i] = 1;
    }

    PictureArea Area(bool showNumbers = false) {
        return PictureArea{canvas, kAreaWidth, kAreaPanTop, showNumbers};
    }

    InMemoryCanvas canvas{kAreaWidth, kAreaPanTop, kUntouched};
};

}  // namespace quendrel::testing
