// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/LandscapeLaw.h"

#include <cstring>

#include "files/ExactNumber.h"
#include "model/Global.h"
#include "structure/MovingPoints.h"

namespace quendrel::landscape {

namespace {

// The ten significant bytes: -0 and +0, or two NaNs, are different laws for
// the database as they are different files.
bool SameBits(const Extended& a, const Extended& b) {
    // Bytes of an Extended past the tenth are padding, which can differ between equal values, so
    // they stay out of the comparison.
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameBits(const std::vector<Extended>& a, const std::vector<Extended>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (!SameBits(a[k], b[k])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// dt is left out on purpose: laws that differ in it alone are equal. Slot lists are compared in
// order, so the same slots listed differently make another law.
bool LandscapeLaw::operator==(const LandscapeLaw& other) const {
    if (!SameBits(parameters, other.parameters) || taoscope != other.taoscope ||
        construction != other.construction || movingSlots != other.movingSlots ||
        held.size() != other.held.size()) {
        return false;
    }
    // The size check above keeps other.held[k] in range.
    for (std::size_t k = 0; k < held.size(); ++k) {
        const HeldPoint &a = held[k], &b = other.held[k];
        if (a.slot != b.slot || !SameBits(a.x, b.x) || !SameBits(a.y, b.y) || !SameBits(a.z, b.z)) {
            return false;
        }
    }
    return true;
}

LandscapeLaw PresentLaw() {
    LandscapeLaw law;
    // The order is fixed: LawSummary reads A3 to D3 at indices 6 to 9.
    law.parameters = {A1, B1, A2, B2, C2, D2, A3, B3, C3, D3};
    law.taoscope = controls::Taoscope;
    law.construction = controls::Construction;
    law.dt = TimeStep;
    const MovingPoints moving = CurrentMovingPoints();
    law.movingSlots = moving.slotList;
    // Starts just past the moving range, so no slot is both moving and held: with lastMoving 58
    // and TaonCount 60, slots 59 and 60 are looked at. Ascending order keeps held lists
    // comparable.
    for (int i = moving.lastMoving + 1; i <= std::min(TaonCount, kMaxTaons); ++i) {
        if (IsGravon[i]) {
            law.held.push_back({i, PosX[i], PosY[i], PosZ[i]});
        }
    }
    return law;
}

// Positions are narrowed to double here, so held points that differ only beyond double precision
// look alike to the symmetry, though operator== tells them apart.
LawSymmetry SymmetryOf(const LandscapeLaw& law) {
    std::vector<Point3> held;
    for (const HeldPoint& h : law.held) {
        held.push_back(
            {static_cast<double>(h.x), static_cast<double>(h.y), static_cast<double>(h.z)});
    }
    return SymmetryOf(law.taoscope, law.movingSlots, held);
}

// Laws that differ only in A1 to D2, or in where the held points lie, give the same text. at()
// throws if fewer than ten parameters are present.
std::string LawSummary(const LandscapeLaw& law) {
    std::string text = law.taoscope ? "Taoscope" : "Gravoscope";
    text += ", A3 " + ExactNumber(law.parameters.at(6)) + ", B3 " +
            ExactNumber(law.parameters.at(7)) + ", C3 " + ExactNumber(law.parameters.at(8)) +
            ", D3 " + ExactNumber(law.parameters.at(9));
    text += ", " + std::to_string(law.movingSlots.size()) + " moving and " +
            std::to_string(law.held.size()) + " held points";
    if (law.construction) {
        text += ", Construction";
    }
    return text;
}

}  // namespace quendrel::landscape
