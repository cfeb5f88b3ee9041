// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The law a landscape belongs to: everything that decides V as a function of
// the moving points' positions. Two searches share a landscape exactly when
// their laws agree bit for bit.

#include <string>
#include <vector>

#include "landscape/StructureShape.h"
#include "model/Extended.h"

namespace quendrel::landscape {

struct HeldPoint {
    int slot = 0;
    Extended x = 0, y = 0, z = 0;
};

struct LandscapeLaw {
    std::vector<Extended> parameters;  // A1 B1 A2 B2 C2 D2 A3 B3 C3 D3
    bool taoscope = false;
    bool construction = false;
    std::vector<int> movingSlots;  // the present slots of the moving range
    std::vector<HeldPoint> held;   // the present slots beyond it
    // The model's dt: no part of the law, kept so that a structure opened as
    // a model runs as the model searched did.
    Extended dt = 0;

    bool operator==(const LandscapeLaw& other) const;
};

// The law of the engine's published state.
LandscapeLaw PresentLaw();

LawSymmetry SymmetryOf(const LandscapeLaw& law);

// The law in words, for a refusal: "Taoscope, moving slots 1-58, 2 held ...".
std::string LawSummary(const LandscapeLaw& law);

}  // namespace quendrel::landscape
