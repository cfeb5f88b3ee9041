// SPDX-License-Identifier: GPL-3.0-or-later
// The session's commands: what each changes in the engine and the changes it
// says it made.

#include "session/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "files/StoredModelName.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel::session {
namespace {

// One command with the exact changes it should report. prepare runs first and done must then be
// false; after the command it must be true. done takes no session because it reads the engine's
// global variables. name becomes part of the test's name, so it needs characters gtest accepts
// there.
struct CommandCase {
    const char* name;
    std::function<Change(Session&)> command;
    Change changes;
    // Whether the engine shows the command's effect.
    std::function<bool()> done;
    // Moves the engine away from the effect first, where the lattice shows it.
    std::function<void()> prepare = [] {};
};

class SessionCommand : public ::testing::TestWithParam<CommandCase> {
  protected:
    void SetUp() override { quendrel::testing::LoadLattice(); }
    Session session;
};

TEST_P(SessionCommand, ChangesTheEngineAndSaysWhatChanged) {
    GetParam().prepare();
    // Without this check a command that does nothing would pass whenever the lattice happened to
    // show the effect already.
    ASSERT_FALSE(GetParam().done()) << "the lattice already shows the effect";
    // The whole set is compared, so a change left out and a change reported without need both
    // fail.
    EXPECT_EQ(GetParam().command(session), GetParam().changes);
    EXPECT_TRUE(GetParam().done());
}

std::string Lattice() {
    return (quendrel::testing::ModelsDir() / "lattice60.var").string();
}

INSTANTIATE_TEST_SUITE_P(
    Session, SessionCommand,
    ::testing::Values(
        CommandCase{
            "OpenNamesTheModel", [](Session& s) { return s.Open(Lattice()); },
            Change::Model | Change::Positions | Change::Numbers | Change::Scope | Change::FileName,
            [] {
                // prepare set TimeStep to 7, so finding 0.001 shows that the command read the
                // file's numbers again.
                return TimeStep == 0.001L && FileName == Lattice() && StoredModelName == FileName;
            },
            [] { TimeStep = 7; }},
        CommandCase{"SetNumber", [](Session& s) { return s.SetNumber("C2", 0.25L); },
                    Change::Numbers, [] { return C2 == 0.25L; }},
        CommandCase{"SetNumberDt", [](Session& s) { return s.SetNumber("dt", 0.125L); },
                    Change::Numbers, [] { return TimeStep == 0.125L; }},
        CommandCase{"SetScope", [](Session& s) { return s.SetScope(true); }, Change::Scope,
                    [] { return controls::Taoscope; }},
        CommandCase{"SetConstruction", [](Session& s) { return s.SetConstruction(true); },
                    Change::Scope, [] { return controls::Construction; }},
        CommandCase{"ZeroVelocities", [](Session& s) { return s.ZeroVelocities(); },
                    Change::Positions,
                    [] {
                        for (int i = 1; i <= kMaxTaons; ++i) {
                            // NewVelY is checked as well because prepare gives slot 9 a speed in
                            // both copies; clearing VelY alone would not pass.
                            if (VelX[i] != 0 || VelY[i] != 0 || VelZ[i] != 0 || NewVelY[i] != 0)
                                return false;
                        }
                        return true;
                    },
                    [] { VelY[9] = NewVelY[9] = 0.5L; }}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST(Session, SettingANumberOfAnotherNameIsRefusedAndChangesNothing) {
    quendrel::testing::LoadLattice();
    Session session;
    const EngineState before = session.Capture();
    EXPECT_THROW(session.SetNumber("E4", 1), std::invalid_argument);
    // A refused name must leave no trace, so the whole state is compared and not just the numbers.
    EXPECT_EQ(FirstDifference(session.Capture(), before), "");
}

TEST(Session, RestorePutsBackTheStateARunLeft) {
    quendrel::testing::LoadShakenLattice();
    Session session;
    const EngineState start = session.Capture();
    session.run().Steps(5);
    // If the five steps had changed nothing, the comparison after Restore would hold even for a
    // Restore that does nothing.
    ASSERT_NE(FirstDifference(session.Capture(), start), "");
    EXPECT_TRUE(Has(session.Restore(start), Change::Positions | Change::Stepped));
    EXPECT_EQ(FirstDifference(session.Capture(), start), "");
}

}  // namespace
}  // namespace quendrel::session
