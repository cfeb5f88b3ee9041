// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/EngineView.h"

#include "model/Global.h"

namespace quendrel::engine {

// Gives the engine's global variables a second, read-only set of names. Each is a reference and
// not a copy, so a reader sees the present value without any refresh. The binding is made once, so
// new state must be assigned into the same variables.
const bool& SpiralMode = quendrel::SpiralMode;
const Integer& StepNumber = quendrel::StepNumber;
const std::string& FileName = quendrel::FileName;
const std::string& StartFileName = quendrel::StartFileName;
const ModelRecordBuffer& ModelRecord = quendrel::ModelRecord;

// The qualification is needed: inside this namespace a plain TaonCount would name the reference
// being declared and bind it to itself.
const Integer& TaonCount = quendrel::TaonCount;
const Extended& TimeStep = quendrel::TimeStep;
const Extended& A1 = quendrel::A1;
const Extended& B1 = quendrel::B1;
const Extended& A2 = quendrel::A2;
const Extended& B2 = quendrel::B2;
const Extended& C2 = quendrel::C2;
const Extended& D2 = quendrel::D2;
const Extended& A3 = quendrel::A3;
const Extended& B3 = quendrel::B3;
const Extended& C3 = quendrel::C3;
const Extended& D3 = quendrel::D3;
const PointArray<Extended>& PosX = quendrel::PosX;
const PointArray<Extended>& PosY = quendrel::PosY;
const PointArray<Extended>& PosZ = quendrel::PosZ;
const PointArray<Extended>& VelX = quendrel::VelX;
const PointArray<Extended>& VelY = quendrel::VelY;
const PointArray<Extended>& VelZ = quendrel::VelZ;
const PointArray<Flag>& IsGravon = quendrel::IsGravon;

// These come from the nested namespace controls, whose prefix already tells them apart from the
// references.
const bool& Taoscope = controls::Taoscope;
const bool& Cool = controls::Cool;
const bool& Warm = controls::Warm;
const bool& Construction = controls::Construction;
const bool& ShowList = controls::ShowList;
const bool& Diagonal = controls::Diagonal;

}  // namespace quendrel::engine
