// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <cstddef>
#include <cstring>

#include "files/ModelFile.h"
#include "model/Global.h"
#include "model/ModelState.h"

namespace quendrel {
namespace {

// Copies the model to and from the byte buffer ModelRecord, with a ModelState in between. The
// tables kStateNumbers and kStatePointArrays fix which member lands at which offset, so reordering
// them changes the file format. Both directions share the offset functions and therefore stay in
// step.
static_assert(std::endian::native == std::endian::little,
              "model records hold the in-memory bytes of little-endian Extended values");

// Bytes of one Extended in the record: its significand and sign+exponent.
constexpr std::size_t kExtendedSize = 10;
constexpr std::size_t kTimeStepOffset = 0;
constexpr std::size_t kParametersOffset = 16;
constexpr std::size_t kPointArraysOffset = 120;
constexpr std::size_t kPointArraySize = kExtendedSize * kMaxTaons;
constexpr std::size_t kFlagsOffset = 3720;
// 120 + 6 * 600 = 3720: the flags follow the last point array without a gap.
static_assert(kPointArraysOffset + 6 * kPointArraySize == kFlagsOffset);
static_assert(kFlagsOffset + kMaxTaons + 4 == kModelRecordSize);

// dt, then the ten parameters from their own offset on.
std::size_t NumberOffset(std::size_t k) {
    // k = 0 gives 0, k = 1 gives 16 and k = 2 gives 26; the jump after the first passes over
    // reserved bytes.
    return k == 0 ? kTimeStepOffset : kParametersOffset + kExtendedSize * (k - 1);
}
// Slots count from 1: array 1, slot 2 is at 120 + 600 + 10 = 730. A slot above kMaxTaons would
// land in the next array.
std::size_t PointOffset(std::size_t array, int i) {
    return kPointArraysOffset + kPointArraySize * array + kExtendedSize * (i - 1);
}
std::size_t FlagOffset(int i) {
    return kFlagsOffset + (i - 1);
}

// Copies ten bytes, not sizeof(Extended), so that padding never overwrites the next number.
void Put(std::size_t offset, const Extended& value) {
    std::memcpy(&ModelRecord[offset], &value, kExtendedSize);
}

Extended Get(std::size_t offset) {
    Extended value = 0;  // zero padding beyond the ten bytes
    std::memcpy(&value, &ModelRecord[offset], kExtendedSize);
    return value;
}

}  // namespace

// Slots above TaonCount and the reserved bytes are not touched and keep what ModelRecord held.
void PackModelRecord() {
    const ModelState state = ModelState::Capture();
    for (std::size_t k = 0; k < std::size(kStateNumbers); ++k)
        Put(NumberOffset(k), state.*kStateNumbers[k].member);
    for (int i = 1; i <= TaonCount; ++i)
        ModelRecord[FlagOffset(i)] = state.IsGravon[i];
    for (int i = 1; i <= TaonCount; ++i) {
        for (std::size_t a = 0; a < kRecordPointArrayCount; ++a)
            Put(PointOffset(a, i), (state.*kStatePointArrays[a].member)[i]);
    }
}

void UnpackModelRecord() {
    // Starts from the present state so that whatever the loops below do not fill goes back
    // unchanged in Restore.
    ModelState state = ModelState::Capture();
    for (std::size_t k = 0; k < std::size(kStateNumbers); ++k)
        state.*kStateNumbers[k].member = Get(NumberOffset(k));
    for (int i = 1; i <= TaonCount; ++i)
        state.IsGravon[i] = ModelRecord[FlagOffset(i)];
    for (int i = 1; i <= TaonCount; ++i) {
        for (std::size_t a = 0; a < kRecordPointArrayCount; ++a)
            (state.*kStatePointArrays[a].member)[i] = Get(PointOffset(a, i));
    }
    // Restore comes first, as the seeding gets only a slot number and needs the new values in
    // place.
    state.Restore();
    for (int i = 1; i <= TaonCount; ++i)
        SeedWorkingAndViewCopies(i);
}

}  // namespace quendrel
