// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ModelState.h"

#include <cstring>

namespace quendrel {

namespace {

// Copies the global model variables into a ModelState and back, and names the first difference
// between two such states. Tables tie each member to its global variable and name, so all three
// operations walk the same lists. IsGravon and StepNumber are handled separately, in each of the
// three.
constexpr std::size_t kSignificantBytes = 10;

template <typename T>
void Take(ModelState& state, const StatePiece<T>& piece) {
    state.*piece.member = *piece.variable;
}

template <typename T>
void Put(const ModelState& state, const StatePiece<T>& piece) {
    *piece.variable = state.*piece.member;
}

// The name of value[i] for the first slot where the two arrays differ, "" if none.
template <typename T, typename Same>
std::string FirstDifferentSlot(const PointArray<T>& a, const PointArray<T>& b, const char* name,
                               Same same) {
    // Slots count from 1; index 0 holds no point and is not compared.
    for (int i = 1; i <= kMaxTaons; ++i) {
        if (!same(a[i], b[i]))
            return std::string(name) + "[" + std::to_string(i) + "]";
    }
    return "";
}

}  // namespace

// Compares only the 10 bytes that carry the value, since the padding after them may hold anything.
// Unlike ==, this tells +0 from -0 and finds a NaN equal to one with the same bits.
bool SameBits(const Extended& a, const Extended& b) {
    return std::memcmp(&a, &b, kSignificantBytes) == 0;
}

ModelState ModelState::Capture() {
    ModelState state;
    for (const auto& piece : kStateNumbers)
        Take(state, piece);
    for (const auto& piece : kStateSwitches)
        Take(state, piece);
    for (const auto& piece : kStatePointArrays)
        Take(state, piece);
    // The qualifier is needed: inside the class, plain IsGravon means the member, not the global.
    state.IsGravon = quendrel::IsGravon;
    state.StepNumber = quendrel::StepNumber;
    return state;
}

void ModelState::Restore() const {
    for (const auto& piece : kStateNumbers)
        Put(*this, piece);
    for (const auto& piece : kStateSwitches)
        Put(*this, piece);
    for (const auto& piece : kStatePointArrays)
        Put(*this, piece);
    quendrel::IsGravon = IsGravon;
    quendrel::StepNumber = StepNumber;
}

// An empty result means equal. Otherwise the first mismatch in table order is named, for arrays
// with its slot, as in "IsGravon[7]".
std::string FirstDifference(const ModelState& actual, const ModelState& expected) {
    for (const auto& piece : kStateNumbers) {
        if (!SameBits(actual.*piece.member, expected.*piece.member))
            return piece.name;
    }
    for (const auto& piece : kStateSwitches) {
        if (actual.*piece.member != expected.*piece.member)
            return piece.name;
    }
    for (const auto& piece : kStatePointArrays) {
        const std::string slot =
            FirstDifferentSlot(actual.*piece.member, expected.*piece.member, piece.name, SameBits);
        if (!slot.empty())
            return slot;
    }
    const std::string flag = FirstDifferentSlot(actual.IsGravon, expected.IsGravon, "IsGravon",
                                                [](Flag a, Flag b) { return a == b; });
    if (!flag.empty())
        return flag;
    return actual.StepNumber == expected.StepNumber ? "" : "StepNumber";
}

}  // namespace quendrel
