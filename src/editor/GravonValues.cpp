// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/GravonValues.h"

#include <span>
#include <utility>

#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel {

namespace {

using Assignment = std::pair<Extended*, const std::string*>;

// Position counts the texts already stored. If StorePoint gets a bad u(y), the fifth text, the
// error carries position 4 and the four values before it stay changed.
void ConvertInOrder(std::span<const Assignment> assignments) {
    int position = 0;
    for (const auto& [target, text] : assignments) {
        try {
            *target = ReadUnlessShown(*target, *text);
        } catch (const ConversionError& error) {
            throw TakeOverError(error, position);
        }
        ++position;
    }
}

// Each text is paired with its ModelState member, and InNumberOrder arranges them so that entry k
// belongs to kStateNumbers[k]. TakeOverParameters relies on this when it indexes both by k.
constexpr auto kParameterTexts = InNumberOrder<std::string ParameterTexts::*>({
    {&ModelState::TimeStep, &ParameterTexts::dt},
    {&ModelState::A1, &ParameterTexts::a1},
    {&ModelState::B1, &ParameterTexts::b1},
    {&ModelState::A2, &ParameterTexts::a2},
    {&ModelState::B2, &ParameterTexts::b2},
    {&ModelState::C2, &ParameterTexts::c2},
    {&ModelState::D2, &ParameterTexts::d2},
    {&ModelState::A3, &ParameterTexts::a3},
    {&ModelState::B3, &ParameterTexts::b3},
    {&ModelState::C3, &ParameterTexts::c3},
    {&ModelState::D3, &ParameterTexts::d3},
});

}  // namespace

void StorePoint(int n, const PointTexts& texts, bool isGravon) {
    const Assignment assignments[] = {{&PosX[n], &texts.x},  {&PosY[n], &texts.y},
                                      {&PosZ[n], &texts.z},  {&VelX[n], &texts.ux},
                                      {&VelY[n], &texts.uy}, {&VelZ[n], &texts.uz}};
    ConvertInOrder(assignments);
    // Reached only when all six texts were converted; after an error the point keeps its old flag.
    IsGravon[n] = isGravon ? 1 : 0;
}

void TakeOverNumbers(const NumberTexts& texts) {
    // Holds only pointers into the model and into texts, so nothing is converted or stored before
    // ConvertInOrder runs.
    std::array<Assignment, kStateNumberCount> assignments;
    for (std::size_t k = 0; k < kStateNumberCount; ++k)
        assignments[k] = {kStateNumbers[k].variable, &texts[k]};
    ConvertInOrder(assignments);
}

void TakeOverParameters(const ParameterTexts& texts) {
    NumberTexts inOrder;
    for (std::size_t k = 0; k < kStateNumberCount; ++k)
        inOrder[k] = texts.*kParameterTexts[k];
    TakeOverNumbers(inOrder);
}

// StorePoint changes only the published values; this brings the other copies of the gravons into
// line with them. Points count from 1, so a TaonCount of 0 does nothing.
void SeedCopiesOfGravons() {
    for (int i = 1; i <= TaonCount; ++i) {
        if (!IsGravon[i])
            continue;
        SeedWorkingAndViewCopies(i);
    }
}

}  // namespace quendrel
