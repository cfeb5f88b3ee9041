// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's state list: taken and put back whole, and a replay that leaves
// every piece of it as it was, the energy moved by cooling and warming too.

#include "session/EngineState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/Energy.h"
#include "dynamics/PresentForces.h"
#include "files/StoredModelName.h"
#include "history/HistoryTesting.h"
#include "history/Replay.h"
#include "history/RunHistory.h"
#include "model/Global.h"

namespace quendrel {
namespace {

using testing::RecordingRun;

// Each test takes a snapshot of the engine's global variables, disturbs them by direct writes or
// by a replay, and asks FirstDifference for the name of the first piece that no longer agrees,
// where an empty name means none. The variables outlive a test, so the fixture sets them before
// each one and clears them after. The history begins last in SetUp, once the lattice is loaded and
// the energy totals and kept forces are reset, because the run continues from that state.
class EngineStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::LoadShakenLattice();
        ResetEnergyTransfers();
        KeptForces = KeptForcePass{};
        history.Begin();
    }
    void TearDown() override {
        ResetGlobalState();
        ResetEnergyTransfers();
        KeptForces = KeptForcePass{};
        StoredModelName.clear();
    }

    // Declared before run, which keeps a reference to it.
    RunHistory history{12 * RunHistory::kCheckpointBytes};
    RecordingRun run{history, 120};
};

// Changes one piece of every kind the list holds.
void ChangeEveryKindOfPiece() {
    PosX[7] += 1;
    NewVelZ[60] = -3;
    ViewY[2] = 0.25L;
    IsGravon[5] = 0;
    StepNumber += 9;
    C3 = 0.75L;
    controls::Taoscope = !controls::Taoscope;
    controls::Cool = !controls::Cool;
    Stopped = !Stopped;
    RotatedZ[4] = 8;
    ScreenX[9] = 321;
    Rot.Rot23 = 0.5L;
    Theta = 1.5L;
    FileName = "elsewhere.var";
    StoredModelName = "stored.var";
    ModelRecord[3783] ^= 0x5a;  // a reserved byte
    EnergyMoved.removedByCooling += 2;
    KeptForces.table.force[3][1] = 11;
}

TEST_F(EngineStateTest, EveryPieceIsPutBackBitForBit) {
    const EngineState kept = EngineState::Capture();
    ChangeEveryKindOfPiece();
    // Without this check the test would also pass if Capture or FirstDifference missed the
    // changes.
    ASSERT_NE(FirstDifference(EngineState::Capture(), kept), "");

    kept.Restore();
    EXPECT_EQ(FirstDifference(EngineState::Capture(), kept), "");
}

TEST_F(EngineStateTest, TheFirstDifferenceNamesThePieceThatDiffers) {
    const EngineState kept = EngineState::Capture();
    EnergyMoved.addedByWarming = 0.5L;
    EXPECT_EQ(FirstDifference(EngineState::Capture(), kept), "quendrel::EnergyMoved");
    // Put back first, or the earlier change could be the one reported below.
    kept.Restore();
    ModelRecord[100] ^= 1;
    EXPECT_EQ(FirstDifference(EngineState::Capture(), kept), "quendrel::ModelRecord");
    kept.Restore();
    // A speed of 0 becomes 1 and 3 becomes -2; a bare minus would leave a speed of 0 equal to
    // itself.
    VelY[17] = -VelY[17] + 1;
    EXPECT_EQ(FirstDifference(EngineState::Capture(), kept), "VelY[17]");
}

TEST_F(EngineStateTest, UndoLeavesTheWindowSwitchesAndPutsBackTheRest) {
    const EngineState kept = EngineState::Capture();
    ChangeEveryKindOfPiece();
    // Read after the change, so both are the opposite of what kept holds and an undo that touched
    // them would show.
    const bool cool = controls::Cool;
    const bool stopped = Stopped;
    kept.RestoreAllButWindowSwitches();

    EXPECT_EQ(controls::Cool, cool);
    EXPECT_EQ(Stopped, stopped);
    EngineState now = EngineState::Capture();
    // Only these two switches are evened out; Taoscope was flipped too and has to come back
    // through the undo.
    now.Cool = kept.Cool;
    now.Stopped = kept.Stopped;
    EXPECT_EQ(FirstDifference(now, kept), "");
}

TEST_F(EngineStateTest, AReplayOfCooledAndWarmedStepsLeavesEveryVariableAsItWas) {
    // Steps 11 to 60 are cooled, 61 to 90 warmed, and the rest run with neither.
    run.changes[10] = [] { controls::Cool = true; };
    run.changes[60] = [] { controls::Cool = false, controls::Warm = true; };
    run.changes[90] = [] { controls::Warm = false; };
    run.Run();
    // If either total were still zero, a replay that lost or doubled it could go unnoticed.
    ASSERT_NE(EnergyMoved.removedByCooling, 0);
    ASSERT_NE(EnergyMoved.addedByWarming, 0);
    const EngineState before = EngineState::Capture();

    Replayer replayer(history);
    // Jumps back and forth: 30 lies in the cooled stretch, 75 in the warmed one, and none is step
    // 120, where the engine stands.
    for (const std::int64_t position : {100, 30, 75, 119})
        replayer.StateAt(position);

    EXPECT_EQ(FirstDifference(EngineState::Capture(), before), "");
}

TEST_F(EngineStateTest, TheNamesAreThoseOfTheVariablesEachOnce) {
    std::vector<std::string> names = EngineState::VariableNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "quendrel::PosX"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "quendrel::controls::Taoscope"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "quendrel::KeptForces"), names.end());
    // Sorting puts equal names side by side, where adjacent_find sees them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace quendrel
