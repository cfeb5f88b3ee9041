// SPDX-License-Identifier: GPL-3.0-or-later
// Packing the model into the 3784-byte record and unpacking it again.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "files/ModelFile.h"
#include "model/Global.h"

namespace quendrel {
namespace {

// Record offsets written out as the file format has them.
constexpr std::size_t kParameterOffsets[] = {16, 26, 36, 46, 56, 66, 76, 86, 96, 106};
// Each array takes 60 points of 10 bytes, so the starts lie 600 apart, and the last one ends at
// 3720, where the flags begin.
constexpr std::size_t kArrayOffsets[] = {120, 720, 1320, 1920, 2520, 3120};
constexpr std::size_t kFlagOffset = 3720;
// Half-open ranges: {10, 16} means bytes 10 to 15. The 60 flags end at 3780, and the last range
// fills the record up to 3784.
constexpr std::size_t kReserved[][2] = {{10, 16}, {116, 120}, {3780, 3784}};

// Must stay in the order of kParameterOffsets, since both are used with the same index: entry 1 is
// B1 at offset 26.
Extended* const kParameters[] = {&A1, &B1, &A2, &B2, &C2, &D2, &A3, &B3, &C3, &D3};
// Pairs with kArrayOffsets by index in the same way, so PosZ starts at 1320 and VelX at 1920.
PointArray<Extended>* const kArrays[] = {&PosX, &PosY, &PosZ, &VelX, &VelY, &VelZ};

// offset + size must not pass the end of the record.
std::vector<std::uint8_t> RecordBytes(std::size_t offset, std::size_t size) {
    return {ModelRecord.begin() + offset, ModelRecord.begin() + offset + size};
}

// An Extended may take more than ten bytes in memory; the rest is padding without a defined value
// and must stay out of comparisons.
std::vector<std::uint8_t> TenBytesOf(Extended value) {
    std::uint8_t bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &value, sizeof value);
    return {bytes, bytes + 10};
}

// A value of its own for every field: parameter k, point i of array a.
Extended ParameterValue(int k) {
    return 0.5L + k;
}
// No two points share a value, as i stays below 1000: array 0, point 1 gives -1001 / 7 = -143. All
// are negative, while the parameters run from 0.5 to 9.5, so a swapped field shows.
Extended PointValue(int a, int i) {
    return -(1000.0L * (a + 1) + i) / 7;
}

class ModelRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGlobalState();
        TaonCount = 60;
    }

    // Gives every field of the model a value of its own.
    static void FillModel() {
        TimeStep = 0.001L;
        for (int k = 0; k < 10; ++k)
            *kParameters[k] = ParameterValue(k);
        for (int i = 1; i <= 60; ++i) {
            for (int a = 0; a < 6; ++a)
                (*kArrays[a])[i] = PointValue(a, i);
            // Every third point gets flag 0, so both flag values occur.
            IsGravon[i] = i % 3 == 0 ? 0 : 1;
        }
    }
};

struct BytePattern {
    const char* name;
    Extended value;
    std::vector<std::uint8_t> bytes;
    friend void PrintTo(const BytePattern& c, std::ostream* os) { *os << c.name; }
};

class ExtendedBytes : public ModelRecordTest, public ::testing::WithParamInterface<BytePattern> {};

// Covers the time step, the last parameter, and the first and last array elements. Point i lies 10
// * (i - 1) bytes into its array, so VelZ[60] is at 3120 + 590, right before the flags.
TEST_P(ExtendedBytes, AreStoredLittleEndianInTenBytesAtEveryKindOfField) {
    const BytePattern& pattern = GetParam();
    TimeStep = pattern.value;
    D3 = pattern.value;
    PosX[1] = pattern.value;
    VelZ[60] = pattern.value;

    PackModelRecord();

    EXPECT_EQ(RecordBytes(0, 10), pattern.bytes);
    EXPECT_EQ(RecordBytes(106, 10), pattern.bytes);
    EXPECT_EQ(RecordBytes(120, 10), pattern.bytes);
    EXPECT_EQ(RecordBytes(3120 + 590, 10), pattern.bytes);
}

// The opposite direction, with the bytes placed by hand: B1 is at 26, and PosZ[30] is 29 elements
// after 1320, at 1610.
TEST_P(ExtendedBytes, AreReadBackAsTheSameValue) {
    const BytePattern& pattern = GetParam();
    std::memcpy(&ModelRecord[26], pattern.bytes.data(), 10);
    std::memcpy(&ModelRecord[1320 + 10 * 29], pattern.bytes.data(), 10);

    UnpackModelRecord();

    EXPECT_EQ(B1, pattern.value);
    EXPECT_EQ(PosZ[30], pattern.value);
}

// The bytes are spelled out instead of taken from TenBytesOf, which would only compare the
// machine's representation with itself.
INSTANTIATE_TEST_SUITE_P(
    Values, ExtendedBytes,
    ::testing::Values(
        BytePattern{"One", 1.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F}},
        BytePattern{"OneHundredTwenty",
                    120.0L,
                    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x05, 0x40}},
        BytePattern{"NearestToOneHundredth",
                    0.01L,
                    {0x0A, 0xD7, 0xA3, 0x70, 0x3D, 0x0A, 0xD7, 0xA3, 0xF8, 0x3F}},
        BytePattern{
            "MinusTwo", -2.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0xC0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelRecordTest, PackPutsEveryFieldAtItsOffset) {
    FillModel();
    PackModelRecord();

    EXPECT_EQ(RecordBytes(0, 10), TenBytesOf(0.001L));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(RecordBytes(kParameterOffsets[k], 10), TenBytesOf(ParameterValue(k))) << k;
    }
    for (int a = 0; a < 6; ++a) {
        for (int i = 1; i <= 60; ++i) {
            // Points count from 1 but the bytes from 0, hence i - 1.
            EXPECT_EQ(RecordBytes(kArrayOffsets[a] + 10 * (i - 1), 10),
                      TenBytesOf(PointValue(a, i)))
                << "array " << a << " point " << i;
        }
    }
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(ModelRecord[kFlagOffset + i - 1], IsGravon[i]) << i;
}

TEST_F(ModelRecordTest, PackLeavesReservedBytesAsTheyWere) {
    // A nonzero filler tells bytes left alone from bytes that packing cleared.
    ModelRecord.fill(0xEE);
    FillModel();
    PackModelRecord();

    for (const auto& range : kReserved) {
        for (std::size_t b = range[0]; b < range[1]; ++b)
            EXPECT_EQ(ModelRecord[b], 0xEE) << b;
    }
}

// Relies on the reset in SetUp to clear the record, and on packing to add nothing to the reserved
// ranges.
TEST_F(ModelRecordTest, ReservedBytesAreZeroWhenNoRecordWasRead) {
    FillModel();
    PackModelRecord();

    for (const auto& range : kReserved) {
        for (std::size_t b = range[0]; b < range[1]; ++b)
            EXPECT_EQ(ModelRecord[b], 0) << b;
    }
}

TEST_F(ModelRecordTest, UnpackTakesEveryFieldAndSeedsWorkingAndViewCopiesOfAllPoints) {
    FillModel();
    PackModelRecord();
    // Kept aside because the reset below is there to wipe the model, and the record has to be put
    // back after it.
    const ModelRecordBuffer record = ModelRecord;
    ResetGlobalState();
    TaonCount = 60;
    for (auto* a :
         {&NewPosX, &NewPosY, &NewPosZ, &NewVelX, &NewVelY, &NewVelZ, &ViewX, &ViewY, &ViewZ}) {
        // 99 is no value of PointValue, so a copy that unpacking forgot cannot pass by chance.
        a->Fill(99);
    }
    ModelRecord = record;

    UnpackModelRecord();

    EXPECT_EQ(TimeStep, 0.001L);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(*kParameters[k], ParameterValue(k)) << k;
    // All 60 points are checked, also those with flag 0: the copies must not be limited to
    // gravons.
    for (int i = 1; i <= 60; ++i) {
        SCOPED_TRACE("point " + std::to_string(i) + (i % 3 == 0 ? " (not a gravon)" : ""));
        for (int a = 0; a < 6; ++a)
            EXPECT_EQ((*kArrays[a])[i], PointValue(a, i)) << a;
        EXPECT_EQ(IsGravon[i], i % 3 == 0 ? 0 : 1);
        EXPECT_EQ(ViewX[i], PosX[i]);
        EXPECT_EQ(ViewY[i], PosY[i]);
        EXPECT_EQ(ViewZ[i], PosZ[i]);
        EXPECT_EQ(NewPosX[i], PosX[i]);
        EXPECT_EQ(NewPosY[i], PosY[i]);
        EXPECT_EQ(NewPosZ[i], PosZ[i]);
        EXPECT_EQ(NewVelX[i], VelX[i]);
        EXPECT_EQ(NewVelY[i], VelY[i]);
        EXPECT_EQ(NewVelZ[i], VelZ[i]);
    }
}

// Flags are kept as whole bytes: 2 or 0xFF must not turn into 1. Point i gets stored[i % 6], so
// each value is used ten times.
TEST_F(ModelRecordTest, FlagBytesAreTakenOverAndWrittenBackAsStored) {
    const std::uint8_t stored[] = {0, 1, 2, 0x7F, 0x80, 0xFF};
    for (int i = 1; i <= 60; ++i)
        ModelRecord[kFlagOffset + i - 1] = stored[i % 6];

    UnpackModelRecord();
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(IsGravon[i], stored[i % 6]) << i;

    ModelRecord.fill(0);
    PackModelRecord();
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(ModelRecord[kFlagOffset + i - 1], stored[i % 6]) << i;
}

TEST_F(ModelRecordTest, UnpackThenPackGivesTheSameRecordBitForBit) {
    // Arbitrary bytes, so that any moved, dropped or converted byte shows;
    // many of the values are no ordinary numbers, and none is ever tested.
    for (std::size_t b = 0; b < kModelRecordSize; ++b) {
        // The b / 256 * 7 term keeps the pattern from repeating every 256 bytes: byte 0 is 1 and
        // byte 256 is 8. Data moved by 256 bytes would otherwise go unnoticed.
        ModelRecord[b] = static_cast<std::uint8_t>(b * 131 + b / 256 * 7 + 1);
    }
    const ModelRecordBuffer original = ModelRecord;

    UnpackModelRecord();
    ModelRecord.fill(0);
    // Packing skips the reserved bytes, so they are restored by hand after the fill; all the
    // others have to come from the model.
    for (const auto& range : kReserved) {
        for (std::size_t b = range[0]; b < range[1]; ++b)
            ModelRecord[b] = original[b];
    }
    PackModelRecord();

    EXPECT_EQ(ModelRecord, original);
}

TEST_F(ModelRecordTest, SpecialValuesSurviveBitForBit) {
    const std::vector<std::vector<std::uint8_t>> patterns = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80},                          // -0
        {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F},                       // +infinity
        {1, 2, 3, 4, 5, 6, 7, 0xC0, 0xFF, 0xFF},                       // quiet NaN with payload
        {9, 0, 0, 0, 0, 0, 0, 0xA0, 0xFF, 0x7F},                       // signalling NaN
        {1, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00},                       // smallest denormal
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F},  // largest finite
    };
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        // The patterns go into the first six velocities, VelX[1] to VelX[6], at offsets 1920 to
        // 1970.
        std::memcpy(&ModelRecord[kArrayOffsets[3] + 10 * p], patterns[p].data(), 10);
    }
    const ModelRecordBuffer original = ModelRecord;

    UnpackModelRecord();
    ModelRecord.fill(0);
    PackModelRecord();

    // Compares bytes and not numbers, because a NaN is unequal even to itself and -0 is equal to
    // 0.
    EXPECT_EQ(ModelRecord, original);
}

}  // namespace
}  // namespace quendrel
