// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/EngineState.h"

#include <cstddef>
#include <cstring>

#include "files/StoredModelName.h"
#include "session/EngineStatePieces.h"

namespace quendrel {

namespace {

// Copies the engine's global variables into one value, writes them back and compares two such
// values. The model's part is left to ModelState, and the rest is walked with ForEachPiece, so a
// piece added there is captured, restored, compared and named without a change here. The Same
// overloads choose how each type of piece is compared.
template <typename T>
bool Same(const T& a, const T& b) {
    return a == b;
}

// For two Extended values this overload is preferred to the template, so numbers are compared by
// their bits and not with ==.
bool Same(const Extended& a, const Extended& b) {
    return SameBits(a, b);
}

// Elements go through Same again: Extended ones by bits, Integer ones with ==.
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
        // With Restore every piece is written; with Leave only those marked Restore are, so Cool,
        // marked Leave, keeps its present value.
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
    // The model's lists hold bare names and need their namespace added, while ForEachPiece gives
    // names already qualified.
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
        // The walk cannot stop early, so once a difference is found the remaining pieces are
        // visited but not compared, and the first name stands.
        if (difference.empty() && !Same(actual.*member, expected.*member))
            difference = name;
    });
    return difference;
}

}  // namespace quendrel
