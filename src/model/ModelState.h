// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model as one value: every piece of the shared state that a step reads
// or writes, and what a model file stores, named once. A ModelState is taken
// from the program's variables and put back into them; the variables keep
// their own names and stay the place where the program works.

#include <array>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>

#include "model/Extended.h"
#include "model/Global.h"

namespace quendrel {

struct ModelState {
    // What a step reads besides the points.
    Extended TimeStep = 0;
    Extended A1 = 0, B1 = 0;
    Extended A2 = 0, B2 = 0, C2 = 0, D2 = 0;
    Extended A3 = 0, B3 = 0, C3 = 0, D3 = 0;
    bool Taoscope = false;  // the scope: false means Gravoscope
    bool Construction = false;

    // The published points.
    PointArray<Extended> PosX, PosY, PosZ;
    PointArray<Extended> VelX, VelY, VelZ;
    PointArray<Flag> IsGravon;
    // The working copies of the step under way.
    PointArray<Extended> NewPosX, NewPosY, NewPosZ;
    PointArray<Extended> NewVelX, NewVelY, NewVelZ;
    // The view copy the pictures draw.
    PointArray<Extended> ViewX, ViewY, ViewZ;

    Integer StepNumber = 0;

    // The program's variables as they are now.
    static ModelState Capture();
    // Puts every piece back into the program's variables.
    void Restore() const;
};

// Each piece of a ModelState beside the program variable it is taken from,
// under that variable's name.
template <typename T>
struct StatePiece {
    T ModelState::*member;
    T* variable;
    const char* name;
};

// dt and the ten parameters, in the order of the model record.
inline constexpr StatePiece<Extended> kStateNumbers[] = {
    {&ModelState::TimeStep, &TimeStep, "TimeStep"},
    {&ModelState::A1, &A1, "A1"},
    {&ModelState::B1, &B1, "B1"},
    {&ModelState::A2, &A2, "A2"},
    {&ModelState::B2, &B2, "B2"},
    {&ModelState::C2, &C2, "C2"},
    {&ModelState::D2, &D2, "D2"},
    {&ModelState::A3, &A3, "A3"},
    {&ModelState::B3, &B3, "B3"},
    {&ModelState::C3, &C3, "C3"},
    {&ModelState::D3, &D3, "D3"}};

inline constexpr std::size_t kStateNumberCount = std::size(kStateNumbers);

// The place of a number of the state in kStateNumbers (kStateNumberCount for a
// member that is not one of them).
constexpr std::size_t NumberPlace(Extended ModelState::*number) {
    for (std::size_t k = 0; k < kStateNumberCount; ++k) {
        if (kStateNumbers[k].member == number)
            return k;
    }
    return kStateNumberCount;
}

// Something that belongs to one number of the state (a text, a field ...).
template <typename T>
struct ForNumber {
    Extended ModelState::*number;
    T value;
};

// The values of a table that names one value for each number of the state,
// in any order, put in the order of kStateNumbers. A table that misses a
// number or names one twice does not compile when evaluated as a constant.
template <typename T, std::size_t N>
constexpr std::array<T, kStateNumberCount> InNumberOrder(const ForNumber<T> (&table)[N]) {
    static_assert(N == kStateNumberCount, "one entry for each number of the state");
    std::array<T, kStateNumberCount> ordered{};
    std::array<bool, kStateNumberCount> named{};
    for (const ForNumber<T>& entry : table) {
        const std::size_t k = NumberPlace(entry.number);
        if (k == kStateNumberCount || named[k])
            throw std::logic_error("a table of the state's numbers names one twice");
        named[k] = true;
        ordered[k] = entry.value;
    }
    return ordered;
}

// The point arrays of Extended values: first the six the model record stores,
// in its order, then the working and the view copies.
inline constexpr StatePiece<PointArray<Extended>> kStatePointArrays[] = {
    {&ModelState::PosX, &PosX, "PosX"},          {&ModelState::PosY, &PosY, "PosY"},
    {&ModelState::PosZ, &PosZ, "PosZ"},          {&ModelState::VelX, &VelX, "VelX"},
    {&ModelState::VelY, &VelY, "VelY"},          {&ModelState::VelZ, &VelZ, "VelZ"},
    {&ModelState::NewPosX, &NewPosX, "NewPosX"}, {&ModelState::NewPosY, &NewPosY, "NewPosY"},
    {&ModelState::NewPosZ, &NewPosZ, "NewPosZ"}, {&ModelState::NewVelX, &NewVelX, "NewVelX"},
    {&ModelState::NewVelY, &NewVelY, "NewVelY"}, {&ModelState::NewVelZ, &NewVelZ, "NewVelZ"},
    {&ModelState::ViewX, &ViewX, "ViewX"},       {&ModelState::ViewY, &ViewY, "ViewY"},
    {&ModelState::ViewZ, &ViewZ, "ViewZ"}};
inline constexpr std::size_t kRecordPointArrayCount = 6;

inline constexpr StatePiece<bool> kStateSwitches[] = {
    {&ModelState::Taoscope, &controls::Taoscope, "Taoscope"},
    {&ModelState::Construction, &controls::Construction, "Construction"}};

// Whether two Extended values have the same ten significant bytes: NaNs of the
// same payload compare equal, 0 and -0 do not.
bool SameBits(const Extended& a, const Extended& b);

// "" when both states are the same bit for bit in all their slots, otherwise
// the name of the first piece that differs ("NewVelY[17]", "TimeStep").
std::string FirstDifference(const ModelState& actual, const ModelState& expected);

}  // namespace quendrel
