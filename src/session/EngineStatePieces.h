// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pieces of the engine's state list beyond the model, each beside its
// variable, named once: taking, putting back, comparing and the byte image of
// a state all walk this one list.

#include "dynamics/Energy.h"
#include "dynamics/PresentForces.h"
#include "files/StoredModelName.h"
#include "model/Global.h"
#include "session/EngineState.h"

namespace quendrel {

// Whether undo puts a piece back.
enum class OnUndo { Restore, Leave };

// Every piece of the list beside its variable: visit(name, member, variable,
// onUndo). The model's own pieces come from ModelState.
template <typename Visit>
inline void ForEachPiece(Visit&& visit) {
    using S = EngineState;
    constexpr OnUndo R = OnUndo::Restore;
    constexpr OnUndo L = OnUndo::Leave;
    visit("quendrel::controls::Cool", &S::Cool, &controls::Cool, L);
    visit("quendrel::controls::Warm", &S::Warm, &controls::Warm, L);
    visit("quendrel::Stopped", &S::Stopped, &Stopped, L);
    visit("quendrel::SpiralMode", &S::SpiralMode, &SpiralMode, R);
    visit("quendrel::FigureKind", &S::FigureKind, &FigureKind, R);
    visit("quendrel::TaonCount", &S::TaonCount, &TaonCount, R);
    visit("quendrel::controls::ShowList", &S::ShowList, &controls::ShowList, L);
    visit("quendrel::controls::Diagonal", &S::Diagonal, &controls::Diagonal, L);
    visit("quendrel::RotatedX", &S::RotatedX, &RotatedX, R);
    visit("quendrel::RotatedY", &S::RotatedY, &RotatedY, R);
    visit("quendrel::RotatedZ", &S::RotatedZ, &RotatedZ, R);
    visit("quendrel::ScreenX", &S::ScreenX, &ScreenX, R);
    visit("quendrel::ScreenY", &S::ScreenY, &ScreenY, R);
    visit("quendrel::CenterX", &S::CenterX, &CenterX, L);
    visit("quendrel::CenterY", &S::CenterY, &CenterY, L);
    visit("quendrel::Scale", &S::Scale, &Scale, R);
    visit("quendrel::ShiftX", &S::ShiftX, &ShiftX, R);
    visit("quendrel::ShiftY", &S::ShiftY, &ShiftY, R);
    visit("quendrel::Theta", &S::Theta, &Theta, R);
    visit("quendrel::Psi", &S::Psi, &Psi, R);
    visit("quendrel::Phi", &S::Phi, &Phi, R);
    visit("quendrel::DeltaTheta", &S::DeltaTheta, &DeltaTheta, R);
    visit("quendrel::DeltaPsi", &S::DeltaPsi, &DeltaPsi, R);
    visit("quendrel::DeltaPhi", &S::DeltaPhi, &DeltaPhi, R);
    visit("quendrel::Rot", &S::Rot, &Rot, R);
    visit("quendrel::FileName", &S::FileName, &FileName, R);
    visit("quendrel::StartFileName", &S::StartFileName, &StartFileName, R);
    visit("quendrel::StoredModelName", &S::StoredModelName, &StoredModelName, R);
    visit("quendrel::ModelRecord", &S::ModelRecord, &ModelRecord, R);
    visit("quendrel::EnergyMoved", &S::EnergyMoved, &EnergyMoved, R);
    visit("quendrel::KeptForces", &S::KeptForces, &KeptForces, R);
}

}  // namespace quendrel
