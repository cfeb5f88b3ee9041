// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window over small models whose Relax and analysis take moments:
// two points in a well, and one point between two held ones, at rest by
// symmetry on a saddle of the law (unstable along the line of the held
// points, stable across it).

#include <initializer_list>

#include "app/WindowFace.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "support/ui/MainWindowFixture.h"

namespace quendrel::testing {

class StructureWindowFixture : public MainWindowFixture {
  public:
    // The models, laid out in the engine (tables of cases name them).
    static void KeepOnly(std::initializer_list<int> present) {
        for (int i = 1; i <= kMaxTaons; ++i)
            IsGravon[i] = 0;
        for (int i : present) {
            IsGravon[i] = 1;
            PosX[i] = PosY[i] = PosZ[i] = 0;
        }
    }

    // Only slots 1 and 3 present, 0.31 apart: a quick Relax.
    static void KeepTwoPoints() {
        KeepOnly({1, 3});
        PosX[3] = 0.31L;
        for (int i : {1, 3})
            SeedWorkingAndViewCopies(i);
    }

    // Slot 1 midway between the held slots 57 and 59, 0.31 from each, with
    // the law of A3 = 1 and shells 0.3 / 0.671 / 1.2: a saddle whose modes
    // are, in order, the stretch along the x axis (w^2 about -3972.8) and
    // two across it (about +583.1).
    static void KeepSaddle() {
        KeepOnly({1, 57, 59});
        PosX[57] = -0.31L;
        PosX[59] = 0.31L;
        for (int i : {1, 57, 59})
            SeedWorkingAndViewCopies(i);
        A3 = 1;
        B3 = 0.3L;
        C3 = 0.671L;
        D3 = 1.2L;
    }

  protected:
    // The window on the saddle, shown as a model is shown after Open.
    TMainForm& OpenWindowOnSaddle() {
        TMainForm& form = OpenWindowWithTestModel();
        KeepSaddle();
        form.Face->ShowNewModel();
        return form;
    }
};

}  // namespace quendrel::testing
