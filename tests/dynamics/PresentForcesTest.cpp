// SPDX-License-Identifier: GPL-3.0-or-later
// The forces a step leaves for the next one are used only while nothing the
// law reads has changed: a change made between two steps is seen by the next
// step exactly as the literal law sees it.

#include "dynamics/PresentForces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "dynamics/DynamicsTesting.h"
#include "dynamics/Integration.h"
#include "files/ModelFile.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

struct ChangeCase {
    std::string name;
    void (*change)();
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// The lattice set moving faster.
void LoadShakenLattice() {
    testing::LoadLattice();
    TimeStep = 0.01L;
}

// The published positions and velocities after: the lattice, one default
// step, the change, and a second step made by secondStep.
std::string StateAfter(void (*change)(), void (*secondStep)()) {
    LoadShakenLattice();
    AdvanceOneStep();
    change();
    secondStep();
    std::string bytes;
    for (const PointArray<Extended>* array : {&PosX, &PosY, &PosZ, &VelX, &VelY, &VelZ}) {
        for (int i = 1; i <= kMaxTaons; ++i)
            bytes.append(reinterpret_cast<const char*>(&(*array)[i]), 10);
    }
    return bytes;
}

class ChangeBetweenSteps : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeBetweenSteps, IsSeenByTheNextStep) {
    const std::string fast = StateAfter(GetParam().change, AdvanceOneStep);
    const std::string literal = StateAfter(GetParam().change, LiteralAdvanceOneStep);
    EXPECT_TRUE(fast == literal);
    const std::string unchanged = StateAfter([] {}, LiteralAdvanceOneStep);
    EXPECT_FALSE(fast == unchanged) << "the change must matter for the case to test anything";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ChangeBetweenSteps,
    ::testing::Values(ChangeCase{"A3", [] { A3 *= 1.5L; }}, ChangeCase{"C3", [] { C3 *= 1.01L; }},
                      ChangeCase{"D3", [] { D3 *= 0.99L; }},
                      ChangeCase{"Scope", [] { controls::Taoscope = !controls::Taoscope; }},
                      ChangeCase{"HeldPosition", [] { PosX[59] += 0.01L; }},
                      ChangeCase{"MovingPosition", [] { PosY[7] += 0.01L; }},
                      ChangeCase{"Absent", [] { IsGravon[12] = 0; }},
                      ChangeCase{"Construction", [] { controls::Construction = true; }}),
    [](const auto& info) { return info.param.name; });

TEST(KeptPotential, BelongsToTheStateAStepLeaves) {
    LoadShakenLattice();
    EXPECT_FALSE(KeptPotentialOfPublishedState().has_value());
    AdvanceOneStep();
    EXPECT_TRUE(KeptPotentialOfPublishedState().has_value());
    PosZ[60] = PosZ[60] + 1;
    EXPECT_FALSE(KeptPotentialOfPublishedState().has_value());
}

}  // namespace
}  // namespace quendrel
