// SPDX-License-Identifier: GPL-3.0-or-later
// The display of the 80-bit patterns the x87 treats specially.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "model/NumberText.h"

namespace quendrel {
namespace {

// The Extended of a sign-and-exponent word and a 64-bit significand (its top
// bit the integer bit).
Extended Pattern(std::uint16_t signExponent, std::uint64_t significand) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    Extended x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// What the arithmetic makes of x: the operands of an addition are read the
// way every other operation reads them.
Extended AsTheArithmeticTakesIt(Extended x) {
    volatile Extended zero = 0.0L;
    return x + zero;
}

struct PatternCase {
    const char* name;
    std::uint16_t signExponent;
    std::uint64_t significand;
    const char* text;
    friend void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }
};

class SpecialPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(SpecialPattern, ShowsTheValueTheArithmeticUses) {
    const Extended x = Pattern(GetParam().signExponent, GetParam().significand);
    EXPECT_EQ(FormatGeneral(x), GetParam().text);
}

TEST_P(SpecialPattern, ShowsWhatTheSumWithZeroShows) {
    const Extended x = Pattern(GetParam().signExponent, GetParam().significand);
    EXPECT_EQ(FormatGeneral(x), FormatGeneral(AsTheArithmeticTakesIt(x)));
}

constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;

INSTANTIATE_TEST_SUITE_P(
    Patterns, SpecialPattern,
    ::testing::Values(
        // Exponent 0 with the integer bit set: the value of exponent 1.
        PatternCase{"PseudoDenormalSmallest", 0x0000, kIntegerBit, "3.36210314311209E-4932"},
        PatternCase{"PseudoDenormalNegative", 0x8000, kIntegerBit, "-3.36210314311209E-4932"},
        PatternCase{"PseudoDenormalLargest", 0x0000, ~std::uint64_t{0}, "6.72420628622419E-4932"},
        PatternCase{"PseudoDenormalMiddle", 0x0000, kIntegerBit | (kIntegerBit >> 1),
                    "5.04315471466814E-4932"},
        // A true denormal stays what it is.
        PatternCase{"DenormalSmallest", 0x0000, 1, "3.64519953188247E-4951"},
        PatternCase{"DenormalLargest", 0x0000, kIntegerBit - 1, "3.36210314311209E-4932"},
        // Patterns the x87 refuses as operands.
        PatternCase{"PseudoNaN", 0x7FFF, kIntegerBit >> 1, "NAN"},
        PatternCase{"PseudoInfinity", 0x7FFF, 0, "NAN"},
        PatternCase{"Unnormal", 0x3FFF, 0x4000000000000000u, "NAN"},
        PatternCase{"UnnormalZeroSignificand", 0x1234, 0, "NAN"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrel
