// SPDX-License-Identifier: GPL-3.0-or-later
// The forces of a bound session (the Python model's forces()) are bit for
// bit those of the literal law, ForceX, ForceY and ForceZ of every present
// point, or its very error, over the shipped models and the fuzz corpus'
// models, in both scopes; and asking for them leaves the model's state as it
// was.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/CheckedExtended.h"
#include "dynamics/InteractionLaw.h"
#include "model/Global.h"
#include "session/BoundSession.h"
#include "session/EngineState.h"
#include "support/TestSupport.h"

namespace quendrel::session {
namespace {

struct ForcesCase {
    std::filesystem::path model;
    bool taoscope = false;
    friend void PrintTo(const ForcesCase& c, std::ostream* os) {
        *os << c.model.filename().string() << (c.taoscope ? " taoscope" : " gravoscope");
    }
};

std::vector<ForcesCase> Cases() {
    const std::filesystem::path corpus =
        std::filesystem::path(QUENDREL_TESTS_DIR).parent_path() / "fuzz" / "corpus" / "model_file";
    std::vector<std::filesystem::path> models;
    for (const std::string& name : testing::FolderEntries(testing::ModelsDir())) {
        if (std::filesystem::path(name).extension() == ".var")
            models.push_back(testing::ModelsDir() / name);
    }
    for (const std::string& name : testing::FolderEntries(corpus))
        models.push_back(corpus / name);
    std::vector<ForcesCase> cases;
    for (const auto& model : models) {
        cases.push_back({model, false});
        cases.push_back({model, true});
    }
    return cases;
}

// What the law gives for every present point, or the text of its error.
struct LawForces {
    PointTable table{};
    std::string error;
};

// The literal law, component after component, in the state of model.
LawForces LiteralForces(const BoundSession& model) {
    const EngineState outside = EngineState::Capture();
    model.state().Restore();
    LawForces forces;
    ClearFloatingPointFlags();
    try {
        for (int i = 1; i <= TaonCount; ++i) {
            if (IsGravon[i])
                forces.table[i - 1] = {ForceX(i), ForceY(i), ForceZ(i)};
        }
    } catch (const FloatingPointError& error) {
        forces.error = error.what();
        forces.table = {};
    }
    ClearFloatingPointFlags();
    outside.Restore();
    return forces;
}

LawForces SessionForces(BoundSession& model) {
    LawForces forces;
    try {
        forces.table = model.Forces();
    } catch (const FloatingPointError& error) {
        forces.error = error.what();
    }
    return forces;
}

// The ten significant bytes of each value: the same value, sign and NaN.
bool SameBits(const Extended& a, const Extended& b) {
    return std::memcmp(&a, &b, 10) == 0;
}

class BoundSessionForces : public ::testing::TestWithParam<ForcesCase> {};

TEST_P(BoundSessionForces, AreTheLiteralLawBitForBit) {
    BoundSession model;
    model.Read(GetParam().model.string());
    model.state().model.Taoscope = GetParam().taoscope;
    const LawForces expected = LiteralForces(model);
    const EngineState before = model.state();

    const LawForces forces = SessionForces(model);

    EXPECT_EQ(forces.error, expected.error);
    for (int i = 0; i < kMaxTaons; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(SameBits(forces.table[i][axis], expected.table[i][axis]))
                << "slot " << i + 1 << " axis " << axis << ": " << forces.table[i][axis]
                << " instead of " << expected.table[i][axis];
        }
    }
    EXPECT_EQ(FirstDifference(model.state(), before), "");
}

INSTANTIATE_TEST_SUITE_P(ModelFiles, BoundSessionForces, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace quendrel::session
