// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/EngineState.h"

#include <cstddef>
#include <cstring>

#include "files/StoredModelName.h"

namespace quendrel {

namespace {

// Whether undo puts a piece back.
enum class OnUndo { Restore, Leave };

// Every piece of the list beside its variable: visit(name, member, variable,
// onUndo). The model's own pieces come from ModelState.
template <typename Visit>
void ForEachPiece(Visit&& visit) {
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

template <typename T>
bool Same(const T& a, const T& b) {
    return a == b;
}

bool Same(const Extended& a, const Extended& b) {
    return SameBits(a, b);
}

template <typename T>
bool Same(const PointArray<T>& a, const PointArray<T>& b) {
    for (int i = 1; i <= kMaxTaons; ++i) {
        if (!Same(a[i], b[i]))
            return false;
    }
    return true;
}

bool Same(const RotationMatrix& a, const RotationMatrix& b) {
    const Extended RotationMatrix::*const rows[] = {
        &RotationMatrix::Rot11, &RotationMatrix::Rot12, &RotationMatrix::Rot13,
        &RotationMatrix::Rot21, &RotationMatrix::Rot22, &RotationMatrix::Rot23,
        &RotationMatrix::Rot31, &RotationMatrix::Rot32, &RotationMatrix::Rot33};
    for (const auto element : rows) {
        if (!SameBits(a.*element, b.*element))
            return false;
    }
    return true;
}

bool Same(const EnergyTransfers& a, const EnergyTransfers& b) {
    return SameBits(a.removedByCooling, b.removedByCooling) &&
           SameBits(a.addedByWarming, b.addedByWarming);
}

bool Same(const KeptForcePass& a, const KeptForcePass& b) {
    return SamePass(a, b);
}

void PutBack(const EngineState& state, OnUndo leaving) {
    state.model.Restore();
    ForEachPiece([&state, leaving](const char*, auto member, auto variable, OnUndo onUndo) {
        if (leaving == OnUndo::Restore || onUndo == OnUndo::Restore)
            *variable = state.*member;
    });
}

}  // namespace

EngineState EngineState::Capture() {
    EngineState state;
    state.model = ModelState::Capture();
    ForEachPiece(
        [&state](const char*, auto member, auto variable, OnUndo) { state.*member = *variable; });
    return state;
}

void EngineState::Restore() const {
    PutBack(*this, OnUndo::Restore);
}

void EngineState::RestoreAllButWindowSwitches() const {
    PutBack(*this, OnUndo::Leave);
}

std::vector<std::string> EngineState::VariableNames() {
    std::vector<std::string> names;
    for (const auto& piece : kStateNumbers)
        names.push_back(std::string("quendrel::") + piece.name);
    for (const auto& piece : kStatePointArrays)
        names.push_back(std::string("quendrel::") + piece.name);
    for (const auto& piece : kStateSwitches)
        names.push_back(std::string("quendrel::controls::") + piece.name);
    names.push_back("quendrel::IsGravon");
    names.push_back("quendrel::StepNumber");
    ForEachPiece([&names](const char* name, auto, auto, OnUndo) { names.push_back(name); });
    return names;
}

std::string FirstDifference(const EngineState& actual, const EngineState& expected) {
    std::string difference = FirstDifference(actual.model, expected.model);
    ForEachPiece([&](const char* name, auto member, auto, OnUndo) {
        if (difference.empty() && !Same(actual.*member, expected.*member))
            difference = name;
    });
    return difference;
}

}  // namespace quendrel
