// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shared state of the program. Every subsystem reads and writes these
// variables in place; there is no model object that is passed around.
//
// Where new state goes: a variable that a step or a command changes is
// declared here (or beside the code that owns it) and added to the engine's
// state list, session/EngineState.h, which the replay guard, undo and the
// Python models save and restore whole. A census test fails on a writable
// variable of the engine that is on neither that list nor its short list of
// what is not state.

#include <cstdint>
#include <string>

#include "model/Extended.h"
#include "model/ModelRecord.h"
#include "model/PictureState.h"

namespace quendrel {

// --- Run and mode state ------------------------------------------------------
extern bool Stopped;     // true while no run is going on
extern bool SpiralMode;  // the spiral picture is shown instead of the taons
extern Integer StepNumber;

// --- File names ----------------------------------------------------------------
extern std::string StartFileName;      // the model name last read from or written to the start file
extern std::string FileName;           // the current model file name
extern ModelRecordBuffer ModelRecord;  // buffer of one model file record

// --- The model proper (what a model file stores) -------------------------------
extern Integer TaonCount;        // points in use; 60 after start-up, never changed
extern Extended TimeStep;        // dt of the integration
extern Extended A1, B1;          // parameters "for PE"
extern Extended A2, B2, C2, D2;  // parameters "for PES1"
extern Extended A3, B3, C3, D3;  // parameters "PES2": scale and shell lengths of the law
extern PointArray<Extended> PosX, PosY, PosZ;  // current coordinates
extern PointArray<Extended> VelX, VelY, VelZ;  // current velocities u(x), u(y), u(z)
extern PointArray<Flag> IsGravon;              // the point takes part

// --- Working copies of the step under way --------------------------------------
extern PointArray<Extended> NewPosX, NewPosY, NewPosZ;
extern PointArray<Extended> NewVelX, NewVelY, NewVelZ;

// --- Controls the engine reads -------------------------------------------------
// Plain flags that the window keeps in step with its check boxes and radio
// buttons, so that the engine never sees a widget.
namespace controls {
extern bool Taoscope;      // radio button; false means Gravoscope is selected
extern bool Cool;          // check box "Cool"
extern bool Warm;          // check box "Warm"
extern bool Construction;  // check box "Construction"
}  // namespace controls

// Copies point i's published position and velocity into its working copies
// and its position into the view copy, so the next step starts from them and
// the picture shows them unturned.
void SeedWorkingAndViewCopies(int i);

// Puts every variable above back to its program-start state: numbers 0, flags
// false, strings empty, arrays zero, the controls in their start state.
void ResetGlobalState();

}  // namespace quendrel
