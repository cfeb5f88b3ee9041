// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NumberText.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/Errors.h"

namespace quendrel {
namespace {

// Checks how Extended values become text and how text becomes an Extended or an int, down to the
// exact message for a rejected text. Tables of cases feed parameterised tests, and the values are
// compared without tolerance. Formatting and parsing of floating point share the global
// DecimalSeparator, so their tests first build a guard that sets it and puts the old one back at
// the end of the scope; the ParseInt tests do without.
class SeparatorGuard {
  public:
    // The old separator is saved in the initialiser list, before the body overwrites it.
    explicit SeparatorGuard(char separator) : saved_(DecimalSeparator) {
        DecimalSeparator = separator;
    }
    // Runs on an early return from a fatal assertion and on an exception too, so the next test
    // does not inherit the separator.
    ~SeparatorGuard() { DecimalSeparator = saved_; }

  private:
    char saved_;
};

struct FormatCase {
    Extended value;
    const char* text;
};

class FormatGeneralTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatGeneralTest, WritesFifteenSignificantDigits) {
    SeparatorGuard point('.');
    EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().text);
}

// The square root of 2 rounds to 1.41421356237310 at 15 digits and then loses its trailing zero.
// Plain notation reaches down to 0.0001 and up to 15 whole digits; 0.00001 and 1e15 lie just
// outside and turn scientific. Negative zero shows no sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatGeneralTest,
    ::testing::Values(FormatCase{0.0L, "0"}, FormatCase{-0.0L, "0"}, FormatCase{1.0L, "1"},
                      FormatCase{-1.5L, "-1.5"}, FormatCase{120.0L, "120"},
                      FormatCase{2.718281828459045235L, "2.71828182845905"},
                      FormatCase{std::sqrt(2.0L), "1.4142135623731"}, FormatCase{0.0001L, "0.0001"},
                      FormatCase{0.00012345L, "0.00012345"}, FormatCase{0.00001L, "1E-5"},
                      FormatCase{-0.000015L, "-1.5E-5"}, FormatCase{1.5e20L, "1.5E20"},
                      FormatCase{1e15L, "1E15"}, FormatCase{999999999999999.0L, "999999999999999"},
                      // rounds up to 1E15 at 15 digits, so it goes scientific
                      FormatCase{999999999999999.6L, "1E15"},
                      FormatCase{123456789012345678.0L, "1.23456789012346E17"},
                      FormatCase{0.1L + 0.2L, "0.3"}, FormatCase{0.3L, "0.3"},
                      FormatCase{0.01L, "0.01"}, FormatCase{-250.0L, "-250"},
                      FormatCase{std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
                      FormatCase{std::numeric_limits<Extended>::infinity(), "INF"},
                      FormatCase{-std::numeric_limits<Extended>::infinity(), "-INF"}));

TEST(FormatGeneral, UsesTheDecimalSeparatorOnlyWhenAFractionRemains) {
    SeparatorGuard comma(',');
    EXPECT_EQ(FormatGeneral(0.5L), "0,5");
    EXPECT_EQ(FormatGeneral(1.5e-7L), "1,5E-7");
    EXPECT_EQ(FormatGeneral(42.0L), "42");
}

struct ParseCase {
    const char* text;
    Extended value;
};

class ParseFloatTest : public ::testing::TestWithParam<ParseCase> {};

// The parser must reach the very value the compiler makes of the literal, so a detour through
// double would already fail on 0.1.
TEST_P(ParseFloatTest, ReadsTheNearestExtended) {
    SeparatorGuard point('.');
    EXPECT_EQ(ParseFloat(GetParam().text), GetParam().value);
}

// Blanks around the number, a leading plus, either case of the E and a missing digit group on one
// side of the separator are all accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ParseFloatTest,
                         ::testing::Values(ParseCase{"0", 0.0L}, ParseCase{"  1.5  ", 1.5L},
                                           ParseCase{"-2", -2.0L}, ParseCase{"+3.25", 3.25L},
                                           ParseCase{"0.01", 0.01L}, ParseCase{"1E-5", 1e-5L},
                                           ParseCase{"1e5", 1e5L}, ParseCase{"2.5E+3", 2500.0L},
                                           ParseCase{".5", 0.5L}, ParseCase{"5.", 5.0L},
                                           ParseCase{"2.71828182845905", 2.71828182845905L},
                                           ParseCase{"0.1", 0.1L}));

TEST(ParseFloat, RoundTripsEveryDisplayedValueToFifteenDigits) {
    SeparatorGuard point('.');
    for (Extended x : {0.1L, 1.0L / 3.0L, 2.718281828459045235L, -7.25e-9L, 6.02214076e23L}) {
        const std::string text = FormatGeneral(x);
        // The texts are compared, not the numbers: 1/3 shows as 0.333333333333333, which reads
        // back as a slightly different Extended but shows the same digits.
        EXPECT_EQ(FormatGeneral(ParseFloat(text)), text);
    }
}

class ParseFloatRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseFloatRejects, WithTheTextInTheMessage) {
    // With the comma in force a point is a foreign character, which is why 0.5 is among the
    // rejected texts.
    SeparatorGuard comma(',');
    const std::string text = GetParam();
    try {
        ParseFloat(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid floating point value");
    }
}

// The C function strtold would take 0x10, nan and inf, and would read the front of 1e or 1 2; here
// the whole text must be a decimal number. 1e99999 is well formed but out of range.
INSTANTIATE_TEST_SUITE_P(Cases, ParseFloatRejects,
                         ::testing::Values("", "   ", "0.5", "1,2,3", "abc", "1e", "1e+", "e5", ",",
                                           "-", "1 2", "X", "u(x)", "1e99999", "0x10", "nan",
                                           "inf"));

TEST(ParseFloat, ReadsTheSystemSeparator) {
    SeparatorGuard comma(',');
    EXPECT_EQ(ParseFloat("0,25"), 0.25L);
}

TEST(ParseInt, ReadsWholeNumbers) {
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt(" -7 "), -7);
    EXPECT_EQ(ParseInt("+0"), 0);
    EXPECT_EQ(ParseInt("2147483647"), 2147483647);
    // Written as a difference because 2147483648 does not fit a 32-bit int.
    EXPECT_EQ(ParseInt("-2147483648"), -2147483647 - 1);
}

class ParseIntRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseIntRejects, WithTheTextInTheMessage) {
    const std::string text = GetParam();
    try {
        ParseInt(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
}

// 2147483648 is one past the largest int and the row of nines exceeds 64 bits too; neither may
// wrap into range. 1e3 is refused although its value is whole.
INSTANTIATE_TEST_SUITE_P(Cases, ParseIntRejects,
                         ::testing::Values("", "abc", "1.5", "1e3", "2147483648", "-", "1 2",
                                           "99999999999999999999"));

}  // namespace
}  // namespace quendrel
