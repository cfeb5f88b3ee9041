#include "editor/GravonValues.h"

#include <initializer_list>
#include <utility>

#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel {

namespace {

using Assignment = std::pair<Extended*, const std::string*>;

void ConvertInOrder(std::initializer_list<Assignment> assignments) {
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

}  // namespace

void StorePoint(int n, const PointTexts& texts, bool isGravon) {
    ConvertInOrder({{&PosX[n], &texts.x},
                    {&PosY[n], &texts.y},
                    {&PosZ[n], &texts.z},
                    {&VelX[n], &texts.ux},
                    {&VelY[n], &texts.uy},
                    {&VelZ[n], &texts.uz}});
    IsGravon[n] = isGravon ? 1 : 0;
}

void TakeOverParameters(const ParameterTexts& texts) {
    ConvertInOrder({{&TimeStep, &texts.dt},
                    {&A1, &texts.a1},
                    {&B1, &texts.b1},
                    {&A2, &texts.a2},
                    {&B2, &texts.b2},
                    {&C2, &texts.c2},
                    {&D2, &texts.d2},
                    {&A3, &texts.a3},
                    {&B3, &texts.b3},
                    {&C3, &texts.c3},
                    {&D3, &texts.d3}});
}

void SeedCopiesOfGravons() {
    for (int i = 1; i <= TaonCount; ++i) {
        if (!IsGravon[i])
            continue;
        SeedWorkingAndViewCopies(i);
    }
}

}  // namespace quendrel
