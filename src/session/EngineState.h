// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine's state list: every variable of the engine that a step or a
// command changes, taken as one value and put back as one. The replay guard,
// undo's snapshots and each Python model keep one, so that what they put back
// is everything, not what someone remembered to list.
//
// Where new state goes: a new variable of the engine that a step or a command
// changes is declared beside its kind (model/Global.h for the shared ones),
// gets a member here and a line in ForEachPiece (EngineState.cpp). The census
// test (tests/session/EngineStateCensusTest.cpp) reads the writable variables
// of the engine libraries and fails on one that is neither here nor on its
// short list of what is not state.

#include <string>
#include <vector>

#include "dynamics/Energy.h"
#include "dynamics/PresentForces.h"
#include "model/Extended.h"
#include "model/Global.h"
#include "model/ModelRecord.h"
#include "model/ModelState.h"

namespace quendrel {

struct EngineState {
    // dt, the parameters, the scope, "Construction", the published points,
    // the working and the view copies, the step number.
    ModelState model;
    // The options a step reads that the model leaves out.
    bool Cool = false, Warm = false;
    // What is going on and what is shown.
    bool Stopped = false;
    bool SpiralMode = false;
    Integer FigureKind = 0;
    Integer TaonCount = 0;
    bool ShowList = false, Diagonal = false;
    // The taon picture: its scratch, the projection and the turn.
    PointArray<Extended> RotatedX, RotatedY, RotatedZ;
    PointArray<Integer> ScreenX, ScreenY;
    Integer CenterX = 0, CenterY = 0;
    Extended Scale = 0, ShiftX = 0, ShiftY = 0;
    Extended Theta = 0, Psi = 0, Phi = 0;
    Extended DeltaTheta = 0, DeltaPsi = 0, DeltaPhi = 0;
    RotationMatrix Rot{};
    // The files: the names and the record buffer with its reserved bytes.
    std::string FileName, StartFileName, StoredModelName;
    ModelRecordBuffer ModelRecord{};
    // The energy moved by cooling and warming, and the kept force pass.
    EnergyTransfers EnergyMoved;
    KeptForcePass KeptForces;

    // The engine's variables as they are now.
    static EngineState Capture();
    // Puts every piece back.
    void Restore() const;
    // Puts back every piece but the window's own switches ("Cool", "Warm",
    // "Show Listing", "Diagonal"), whether a run is going on and the centre
    // of the picture area: what undo puts back, since those follow the
    // window's widgets, whose changes are no undo entries.
    void RestoreAllButWindowSwitches() const;

    // The qualified names of the variables of the list ("quendrel::PosX").
    static std::vector<std::string> VariableNames();
};

// "" when both are the same bit for bit in every piece, otherwise the name of
// the first piece that differs ("quendrel::EnergyMoved", "NewVelY[17]").
std::string FirstDifference(const EngineState& actual, const EngineState& expected);

}  // namespace quendrel
