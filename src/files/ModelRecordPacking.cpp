#include <bit>
#include <cstddef>
#include <cstring>

#include "files/ModelFile.h"
#include "model/Global.h"

namespace quendrel {
namespace {

static_assert(std::endian::native == std::endian::little,
              "model records hold the in-memory bytes of little-endian Extended values");

// Bytes of one Extended in the record: its significand and sign+exponent.
constexpr std::size_t kExtendedSize = 10;
constexpr std::size_t kTimeStepOffset = 0;
constexpr std::size_t kParametersOffset = 16;
constexpr std::size_t kPointArraysOffset = 120;
constexpr std::size_t kPointArraySize = kExtendedSize * kMaxTaons;
constexpr std::size_t kFlagsOffset = 3720;
static_assert(kPointArraysOffset + 6 * kPointArraySize == kFlagsOffset);
static_assert(kFlagsOffset + kMaxTaons + 4 == kModelRecordSize);

// The ten parameters in record order.
Extended* const kParameters[] = {&A1, &B1, &A2, &B2, &C2, &D2, &A3, &B3, &C3, &D3};
// The six point arrays in record order.
PointArray<Extended>* const kPointArrays[] = {&PosX, &PosY, &PosZ, &VelX, &VelY, &VelZ};

std::size_t ParameterOffset(std::size_t k) {
    return kParametersOffset + kExtendedSize * k;
}
std::size_t PointOffset(std::size_t array, int i) {
    return kPointArraysOffset + kPointArraySize * array + kExtendedSize * (i - 1);
}
std::size_t FlagOffset(int i) {
    return kFlagsOffset + (i - 1);
}

void Put(std::size_t offset, const Extended& value) {
    std::memcpy(&ModelRecord[offset], &value, kExtendedSize);
}

Extended Get(std::size_t offset) {
    Extended value = 0;  // zero padding beyond the ten bytes
    std::memcpy(&value, &ModelRecord[offset], kExtendedSize);
    return value;
}

}  // namespace

void PackModelRecord() {
    Put(kTimeStepOffset, TimeStep);
    for (std::size_t k = 0; k < std::size(kParameters); ++k)
        Put(ParameterOffset(k), *kParameters[k]);
    for (int i = 1; i <= TaonCount; ++i)
        ModelRecord[FlagOffset(i)] = IsGravon[i];
    for (int i = 1; i <= TaonCount; ++i) {
        for (std::size_t a = 0; a < std::size(kPointArrays); ++a) {
            Put(PointOffset(a, i), (*kPointArrays[a])[i]);
        }
    }
}

void UnpackModelRecord() {
    TimeStep = Get(kTimeStepOffset);
    for (std::size_t k = 0; k < std::size(kParameters); ++k)
        *kParameters[k] = Get(ParameterOffset(k));
    for (int i = 1; i <= TaonCount; ++i)
        IsGravon[i] = ModelRecord[FlagOffset(i)];
    for (int i = 1; i <= TaonCount; ++i) {
        for (std::size_t a = 0; a < std::size(kPointArrays); ++a) {
            (*kPointArrays[a])[i] = Get(PointOffset(a, i));
        }
        SeedWorkingAndViewCopies(i);
    }
}

}  // namespace quendrel
