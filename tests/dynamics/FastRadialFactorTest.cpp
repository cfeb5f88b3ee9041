// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/FastRadialFactor.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "dynamics/CheckedExtended.h"
#include "dynamics/DynamicsTesting.h"
#include "dynamics/InteractionLaw.h"
#include "model/Global.h"

namespace quendrel {
namespace {

// Checks the fast radial factor against the literal one bit for bit, and checks the predicate that
// says where the fast one may be used. Each comparison runs the fast factor between a clearing and
// a reading of the sticky floating-point flags, then runs the literal one, which reports failure
// by throwing. The distances come from logarithmic sweeps, from dense runs around the edges where
// terms are skipped, and from zero, tiny and NaN inputs. The law's parameters are globals, so each
// fixture resets them before applying its own case.
constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Compares the ten value bytes of the x87 format and leaves out the padding that follows them in
// memory, whose content is unspecified. Unlike ==, this tells NaNs apart by sign and payload and
// lets identical NaNs match.
bool SameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

std::string Hex(Extended value) {
    unsigned char bytes[10];
    std::memcpy(bytes, &value, 10);
    std::string text;
    static const char kDigits[] = "0123456789abcdef";
    // The bytes are little-endian, so going from 9 down to 0 prints sign and exponent first: 1.0
    // reads 3fff8000000000000000.
    for (int k = 9; k >= 0; --k) {
        text += kDigits[bytes[k] >> 4];
        text += kDigits[bytes[k] & 15];
    }
    return text;
}

// The fast factor at r, and whether it raised a failure flag.
struct FastResult {
    Extended value;
    bool failed;
};

FastResult Fast(Extended r) {
    const LawConstants law = CurrentLawConstants();
    // The flags are sticky, so they are cleared after the constants are fetched and just before
    // the call; otherwise an earlier failure would be charged to the fast factor.
    ClearFloatingPointFlags();
    const Extended value = FastRadialFactor(r, law);
    return {value, std::fetestexcept(kFailureFlags) != 0};
}

// Where the literal factor succeeds the fast one equals it bit for bit (a zero
// may carry the other sign) and raises nothing; where the literal one throws
// the fast one raises a failure flag. Returns whether the literal one threw.
bool ExpectLiteral(Extended r) {
    // The fast result is taken first, flags included, so nothing the literal factor raises can
    // leak into it.
    const FastResult fast = Fast(r);
    try {
        const Extended literal = RadialFactor(r);
        EXPECT_FALSE(fast.failed) << "r = " << Hex(r);
        // A NaN is not equal to zero, so it takes the bitwise branch, where its sign and payload
        // must match too.
        if (literal == 0) {
            EXPECT_EQ(fast.value, 0) << "r = " << Hex(r);
        } else {
            EXPECT_TRUE(SameBits(fast.value, literal))
                << "r = " << Hex(r) << ": " << Hex(fast.value) << " instead of " << Hex(literal);
        }
        return false;
    } catch (const FloatingPointError&) {
        EXPECT_TRUE(fast.failed) << "r = " << Hex(r);
        return true;
    }
}

// count distances spread evenly in the logarithm from low to high.
std::vector<Extended> LogSweep(Extended low, Extended high, int count) {
    std::vector<Extended> r;
    // With n points there are n - 1 gaps, so count must be at least 2. From 1e-3 to 1e3 with 4000
    // points the step is ln(1e6) / 3999, about 0.00345, and each distance is some 0.35 % above the
    // one before.
    const Extended step = std::log(high / low) / (count - 1);
    for (int k = 0; k < count; ++k)
        r.push_back(low * std::exp(step * k));
    return r;
}

// Distances for which the computed 9.45 r or (1.029 / L) r steps across edge,
// every representable r within a few hundred ulps of it included.
std::vector<Extended> AcrossEdge(Extended scale, Extended edge) {
    Extended r = edge / scale;
    // Going down 300 steps and then collecting 600 upward gives 300 values below edge / scale,
    // that value itself and 299 above. For 9.45 and 2 the centre is about 0.2116.
    for (int k = 0; k < 300; ++k)
        r = std::nextafter(r, Extended(0));
    std::vector<Extended> distances;
    for (int k = 0; k < 600; ++k) {
        distances.push_back(r);
        // The target only gives the direction and must lie above every distance used; the largest
        // shell, 1e100, puts the edge near 1.55e100.
        r = std::nextafter(r, Extended(1e300L));
    }
    return distances;
}

struct ShellSet {
    std::string name;
    Extended b3, c3, d3;
};

void PrintTo(const ShellSet& s, std::ostream* out) {
    *out << s.name;
}

class FastRadialFactorTest : public ::testing::TestWithParam<std::tuple<ShellSet, bool>> {
  protected:
    void SetUp() override {
        // The reset comes first so that the shells and the scope of this case are what remains.
        testing::ResetToReferenceLaw();
        const ShellSet& shells = std::get<0>(GetParam());
        B3 = shells.b3;
        C3 = shells.c3;
        D3 = shells.d3;
        controls::Taoscope = std::get<1>(GetParam());
        // Outside the domain the comparison would mean nothing. A fatal failure here keeps the
        // test body from running.
        ASSERT_TRUE(FastLawDomainHolds());
    }
};

TEST_P(FastRadialFactorTest, EqualsTheLiteralFactorOverTheWholeRange) {
    for (Extended r : LogSweep(1e-3L, 1e3L, 4000))
        ExpectLiteral(r);
    // Coordinates may reach 1e100 in size, so two points can be up to 2 * sqrt(3) * 1e100, about
    // 3.46e100, apart; the sweep ends just below that.
    for (Extended r : LogSweep(1e-99L, 3.4e100L, 400))
        ExpectLiteral(r);
}

TEST_P(FastRadialFactorTest, EqualsTheLiteralFactorWhereTermsStartToBeSkipped) {
    // The soft step's edge: 9.45 r = 2.
    for (Extended r : AcrossEdge(9.45L, 2))
        ExpectLiteral(r);
    // Each shell has its own edge: for a shell of 0.3 the run is centred on 1.6 * 0.3 / 1.029,
    // about 0.4665.
    for (Extended shell : {B3, C3, D3}) {
        for (Extended r : AcrossEdge(1.029L / shell, 1.6L))
            ExpectLiteral(r);
    }
}

TEST_P(FastRadialFactorTest, FailsWhereTheLiteralFactorFails) {
    // Zero, and distances so small that Power(r, -2) overflows.
    EXPECT_TRUE(ExpectLiteral(0));
    EXPECT_TRUE(ExpectLiteral(1e-4000L));
    // Here the inverse square falls from 1e6000 to 1e4000 and crosses the largest finite value,
    // about 1.19e4932. Both outcomes occur, so only agreement is checked and the returned flag is
    // ignored.
    for (Extended r : LogSweep(1e-3000L, 1e-2000L, 200))
        ExpectLiteral(r);
}

// Quiet NaNs of both signs and several payloads.
std::vector<Extended> NotANumbers() {
    std::vector<Extended> nans;
    for (std::uint64_t payload : {0x0u, 0x1234u, 0xABCDEF01u}) {
        Extended x = std::numeric_limits<Extended>::quiet_NaN();
        std::uint64_t significand = 0;
        std::memcpy(&significand, &x, 8);
        // The payload goes into the low bits by OR, which keeps the integer and quiet bits set;
        // the copy of eight bytes leaves sign and exponent alone.
        significand |= payload;
        std::memcpy(&x, &significand, 8);
        nans.push_back(x);
        nans.push_back(-x);
    }
    return nans;
}

TEST_P(FastRadialFactorTest, PassesNotANumberAsTheLiteralFactorDoes) {
    for (Extended r : NotANumbers())
        EXPECT_FALSE(ExpectLiteral(r)) << "r = " << Hex(r);
}

// Four shell sets times two scopes give eight instances. DomainEdges uses the smallest and largest
// shells the domain admits, and Equal makes all three shell edges fall on the same distance.
INSTANTIATE_TEST_SUITE_P(
    ShellsAndScopes, FastRadialFactorTest,
    ::testing::Combine(::testing::Values(ShellSet{"Reference", 0.3L, 0.671L, 1.2L},
                                         ShellSet{"DomainEdges", 1e-100L, 1, 1e100L},
                                         ShellSet{"Spread", 1e-7L, 40, 3e6L},
                                         ShellSet{"Equal", 0.5L, 0.5L, 0.5L}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::get<0>(info.param).name + (std::get<1>(info.param) ? "Taoscope" : "Gravoscope");
    });

// --- The domain ----------------------------------------------------------------

struct DomainCase {
    std::string name;
    std::function<void()> change;
    bool holds;
};

void PrintTo(const DomainCase& s, std::ostream* out) {
    *out << s.name;
}

class FastLawDomain : public ::testing::TestWithParam<DomainCase> {
  protected:
    void SetUp() override {
        testing::ResetToReferenceLaw();
        // Slots 1 and 2 are made present so that a bad coordinate written there counts, in
        // contrast to one in an absent slot such as 7.
        testing::PlacePoint(1, 0, 0, 0);
        testing::PlacePoint(2, 1, 0, 0);
    }
    // The rounding mode belongs to the thread, not to the model, so the reset in SetUp cannot be
    // relied on to undo it for later tests.
    void TearDown() override { std::fesetround(FE_TONEAREST); }
};

TEST_P(FastLawDomain, CoversExactlyTheProvenRange) {
    // Proves the domain holds beforehand, so a false result afterwards is due to the change alone.
    ASSERT_TRUE(FastLawDomainHolds());
    GetParam().change();
    EXPECT_EQ(FastLawDomainHolds(), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastLawDomain,
    ::testing::Values(DomainCase{"LargestCoordinate", [] { PosZ[2] = -1e100L; }, true},
                      DomainCase{"BeyondLargestCoordinate", [] { PosY[1] = 1.01e100L; }, false},
                      DomainCase{"AbsentSlotsDoNotCount", [] { PosX[7] = NAN; }, true},
                      DomainCase{"SlotsBeyondTheCountDoNotCount",
                                 [] {
                                     // Slot 6 lies just past the lowered count of 5, so its
                                     // infinite coordinate must be ignored.
                                     TaonCount = 5;
                                     testing::PlacePoint(6, INFINITY, 0, 0);
                                 },
                                 true},
                      DomainCase{"InfiniteCoordinate", [] { PosX[2] = INFINITY; }, false},
                      // A NaN passes the fast law as it passes the literal one.
                      DomainCase{"NanCoordinate", [] { PosZ[1] = NAN; }, true},
                      DomainCase{"NegativeNanCoordinate", [] { PosY[3] = -NAN; }, true},
                      DomainCase{"SmallestShell", [] { B3 = 1e-100L; }, true},
                      DomainCase{"ShellTooSmall", [] { C3 = 0.99e-100L; }, false},
                      DomainCase{"ZeroShell", [] { D3 = 0; }, false},
                      DomainCase{"NegativeShell", [] { B3 = -0.3L; }, false},
                      DomainCase{"ShellTooLarge", [] { D3 = 1.01e100L; }, false},
                      DomainCase{"InfiniteScale", [] { A3 = -INFINITY; }, false},
                      // Law parameters that are not numbers pass as well.
                      DomainCase{"NanScale", [] { A3 = NAN; }, true},
                      DomainCase{"NanShell", [] { C3 = -NAN; }, true},
                      DomainCase{"HugeFiniteScale", [] { A3 = 1e4000L; }, true},
                      DomainCase{"RoundingUpward", [] { std::fesetround(FE_UPWARD); }, false},
                      DomainCase{"MoreSlotsThanTheArrays", [] { TaonCount = 61; }, false}),
    [](const ::testing::TestParamInfo<DomainCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quendrel
