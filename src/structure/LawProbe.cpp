// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/LawProbe.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>

#include "dynamics/CheckedExtended.h"
#include "dynamics/Energy.h"
#include "dynamics/FastForces.h"
#include "dynamics/InteractionLaw.h"
#include "model/Errors.h"
#include "model/Global.h"

namespace quendrel {

namespace {

// Puts the moving points at trial positions and back where they were when it
// ends, with the caller's floating-point flags.
class TrialPlacement {
  public:
    // Reads the caller's flags before any arithmetic and the old coordinates before the first
    // write; positions needs three entries for each slot of points, which must outlive this object
    // because only a reference is kept.
    TrialPlacement(const MovingPoints& points, const std::vector<Extended>& positions)
        : points_(points) {
        std::fegetexceptflag(&flags_, FE_ALL_EXCEPT);
        saved_ = MovingPositions(points);
        Place(positions);
    }
    // Runs on exceptions too, so a throw during the evaluation still restores the coordinates. The
    // flags go back last, wiping out whatever the trial raised.
    ~TrialPlacement() {
        Place(saved_);
        std::fesetexceptflag(&flags_, FE_ALL_EXCEPT);
    }
    TrialPlacement(const TrialPlacement&) = delete;
    TrialPlacement& operator=(const TrialPlacement&) = delete;

  private:
    void Place(const std::vector<Extended>& positions) {
        for (std::size_t n = 0; n < points_.slotList.size(); ++n) {
            const int i = points_.slotList[n];
            PosX[i] = positions[3 * n];
            PosY[i] = positions[3 * n + 1];
            PosZ[i] = positions[3 * n + 2];
        }
    }

    const MovingPoints& points_;
    std::vector<Extended> saved_;
    std::fexcept_t flags_{};
};

bool AllFinite(const LawValues& values) {
    if (!std::isfinite(values.potential))
        return false;
    for (Extended f : values.force) {
        if (!std::isfinite(f))
            return false;
    }
    return true;
}

}  // namespace

LawProbe::LawProbe(MovingPoints points) : points_(std::move(points)) {}

// Const for the caller, yet it writes PosX, PosY and PosZ for the length of the call, so nothing
// else may use them meanwhile. A refused trial touches no position but still counts as an
// evaluation.
LawValues LawProbe::At(const std::vector<Extended>& positions) const {
    ++evaluations_;
    LawValues values;
    if (!refuse_ || !refuse_(positions)) {
        const TrialPlacement placement(points_, positions);
        values = Evaluate();
        // Values that are not finite stay in the result with valid false, so callers must check
        // valid before using them.
        values.valid = values.valid && AllFinite(values);
    }
    refused_ += values.valid ? 0 : 1;
    return values;
}

LawValues LawProbe::Evaluate() const {
    LawValues values;
    values.force.reserve(points_.CoordinateCount());
    const auto table = std::make_unique<ForceTable>();
    if (ComputeForcesFast(points_.lastMoving, *table)) {
        // The table is indexed by slot, the result by place in slotList, so absent slots leave no
        // gap.
        for (int i : points_.slotList)
            values.force.insert(values.force.end(), std::begin(table->force[i]),
                                std::end(table->force[i]));
        values.potential = table->potential;
        values.valid = true;
        return values;
    }
    try {
        for (int i : points_.slotList) {
            values.force.push_back(ForceX(i));
            values.force.push_back(ForceY(i));
            values.force.push_back(ForceZ(i));
        }
    } catch (const FloatingPointError&) {
        // A fresh result drops the forces gathered before the throw; its force is empty.
        return {};
    }
    values.potential = PairsPotentialFrom(1);
    values.valid = true;
    return values;
}

}  // namespace quendrel
