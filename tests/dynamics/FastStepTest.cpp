// SPDX-License-Identifier: GPL-3.0-or-later
// The default step against the literal one, side by side over many steps: the
// same positions, velocities, working and view copies to the last bit, and
// the same errors with the same partial working state.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <tuple>

#include "dynamics/BothCores.h"
#include "dynamics/DynamicsTesting.h"
#include "dynamics/FastForces.h"
#include "dynamics/FastRadialFactor.h"
#include "dynamics/Integration.h"
#include "figures/SquareFigure.h"
#include "files/ModelFile.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

using testing::PlacePoint;

// --- The state a step can touch ----------------------------------------------------

struct StepOutcome {
    ModelState state;
    std::string error;  // the box text, "" when the step went through
};

StepOutcome RunStep(void (*advance)()) {
    std::string error;
    try {
        advance();
    } catch (const FloatingPointError& e) {
        error = e.what();
    }
    return {ModelState::Capture(), error};
}

// --- Models ------------------------------------------------------------------------------

using testing::LoadLattice;
using testing::LoadShakenLattice;
using testing::SetVelocity;

// The lattice with every third slot absent, held ones included, and one absent
// slot sitting exactly on a present point.
void LoadLatticeWithAbsentSlots() {
    LoadShakenLattice();
    for (int i = 3; i <= 60; i += 3)
        IsGravon[i] = 0;
    PosX[3] = PosX[4];
    PosY[3] = PosY[4];
    PosZ[3] = PosZ[4];
}

void BuildSquare() {
    ResetGlobalState();
    TaonCount = 60;
    BuildSquareFigure();
    TimeStep = 0.01L;
}

// About count gravons spread over the slots (held ones included) in a box
// 2.4 wide, moving at random; every third one 0.15 to 0.3 from the one before,
// where the soft step acts and its term starts to be skipped.
void BuildJitteredModel(unsigned seed, int count) {
    testing::ResetToReferenceLaw();
    TimeStep = 0.001L;
    std::mt19937 random(seed);
    const auto uniform = [&random](Extended low, Extended high) {
        return low + (high - low) * Extended(random()) / Extended(std::mt19937::max());
    };
    int placed = 0;
    int previous = 0;
    for (int i = 1; i <= 60; ++i) {
        if (static_cast<int>(random() % 60) >= count)
            continue;
        if (placed % 3 == 2) {
            const Extended theta = uniform(0, 3.14159L);
            const Extended phi = uniform(0, 6.28318L);
            const Extended r = uniform(0.15L, 0.3L);
            PlacePoint(i, PosX[previous] + r * std::sin(theta) * std::cos(phi),
                       PosY[previous] + r * std::sin(theta) * std::sin(phi),
                       PosZ[previous] + r * std::cos(theta));
        } else {
            PlacePoint(i, uniform(-1.2L, 1.2L), uniform(-1.2L, 1.2L), uniform(-1.2L, 1.2L));
        }
        SetVelocity(i, uniform(-0.5L, 0.5L), uniform(-0.5L, 0.5L), uniform(-0.5L, 0.5L));
        previous = i;
        ++placed;
    }
}

// Slots a and b present on one spot.
void Coincide(int a, int b) {
    PlacePoint(a, 0.05L, -0.07L, 0.02L);
    PlacePoint(b, 0.05L, -0.07L, 0.02L);
}

// The jittered model of 20 gravons that the error scenarios change.
void BuildSmallModel() {
    BuildJitteredModel(3, 20);
}

// --- Scenarios ---------------------------------------------------------------------------

struct Scenario {
    std::string name;
    std::function<void()> build;
    int steps;
    std::string error;  // the error the literal step raises first, "" for none
    int errorStep;      // the step that raises it
};

void PrintTo(const Scenario& s, std::ostream* out) {
    *out << s.name;
}

// The check boxes and the scope, one bit each.
struct Controls {
    bool cool, warm, construction, taoscope;
};

Controls ControlsOf(int bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

std::string NameOf(int bits) {
    const Controls c = ControlsOf(bits);
    std::string name = c.taoscope ? "Taoscope" : "Gravoscope";
    if (c.cool)
        name += "Cool";
    if (c.warm)
        name += "Warm";
    if (c.construction)
        name += "Construction";
    return name;
}

const std::string kDivisionByZero = "Floating point division by zero";
const std::string kInvalid = "Invalid floating point operation";
const std::string kOverflow = "Floating point overflow";

class FastStep : public ::testing::TestWithParam<std::tuple<Scenario, int, bool>> {
  protected:
    void SetUp() override {
        const Scenario& scenario = std::get<0>(GetParam());
        scenario.build();
        const Controls c = ControlsOf(std::get<1>(GetParam()));
        controls::Cool = c.cool;
        controls::Warm = c.warm;
        controls::Construction = c.construction;
        controls::Taoscope = c.taoscope;
        UseBothCores(std::get<2>(GetParam()));
    }
    void TearDown() override { UseBothCores(true); }
};

TEST_P(FastStep, EqualsTheLiteralStepAfterStep) {
    const Scenario& scenario = std::get<0>(GetParam());
    std::string firstError;
    int firstErrorStep = 0;
    // After an error the next step starts from the partial state it left, as
    // the next run of the window would.
    for (int step = 1; step <= scenario.steps; ++step) {
        const ModelState start = ModelState::Capture();
        const StepOutcome literal = RunStep(LiteralAdvanceOneStep);
        start.Restore();
        const StepOutcome fast = RunStep(AdvanceOneStep);
        ASSERT_EQ(fast.error, literal.error) << "step " << step;
        ASSERT_EQ(FirstDifference(fast.state, literal.state), "") << "differs at step " << step;
        if (firstErrorStep == 0 && !literal.error.empty()) {
            firstError = literal.error;
            firstErrorStep = step;
        }
    }
    EXPECT_EQ(firstError, scenario.error);
    EXPECT_EQ(firstErrorStep, scenario.errorStep);
}

std::string ScenarioName(const ::testing::TestParamInfo<FastStep::ParamType>& info) {
    return std::get<0>(info.param).name + NameOf(std::get<1>(info.param)) +
           (std::get<2>(info.param) ? "" : "OneCore");
}

const Scenario kLattice{"Lattice", LoadLattice, 3, "", 0};
const Scenario kShakenLattice{"ShakenLattice", LoadShakenLattice, 3, "", 0};
const Scenario kAbsentSlots{"AbsentSlots", LoadLatticeWithAbsentSlots, 6, "", 0};
const Scenario kSquare{"Square", BuildSquare, 300, "", 0};
const Scenario kJittered{"Jittered", [] { BuildJitteredModel(7, 24); }, 30, "", 0};

// Every model under every combination of the check boxes and the scope.
INSTANTIATE_TEST_SUITE_P(Models, FastStep,
                         ::testing::Combine(::testing::Values(kLattice, kShakenLattice,
                                                              kAbsentSlots, kSquare, kJittered),
                                            ::testing::Range(0, 16), ::testing::Values(true)),
                         ScenarioName);

// Long runs, in which the pairs move through the law's ranges.
INSTANTIATE_TEST_SUITE_P(
    LongRuns, FastStep,
    ::testing::Combine(
        ::testing::Values(Scenario{"Jittered", [] { BuildJitteredModel(11, 30); }, 300, "", 0},
                          Scenario{"DenseJittered", [] { BuildJitteredModel(5, 45); }, 100, "", 0}),
        ::testing::Values(0, 11), ::testing::Values(true)),
    ScenarioName);
INSTANTIATE_TEST_SUITE_P(LongLatticeRun, FastStep,
                         ::testing::Combine(::testing::Values(Scenario{
                                                "ShakenLattice", LoadShakenLattice, 100, "", 0}),
                                            ::testing::Values(0), ::testing::Values(true)),
                         ScenarioName);

// The helper thread off: the same results on one core.
INSTANTIATE_TEST_SUITE_P(OneCore, FastStep,
                         ::testing::Combine(::testing::Values(kShakenLattice, kJittered),
                                            ::testing::Values(0, 15), ::testing::Values(false)),
                         ScenarioName);

// A quiet NaN whose significand carries payload below its top bits.
Extended NanWithPayload(std::uint64_t payload) {
    Extended x = std::numeric_limits<Extended>::quiet_NaN();
    std::uint64_t significand = 0;
    std::memcpy(&significand, &x, 8);
    significand |= payload;
    std::memcpy(&x, &significand, 8);
    return x;
}

// An extended value from its sign and exponent and its 64-bit significand,
// for the encodings no arithmetic yields.
Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    Extended x = 0;
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signAndExponent, 2);
    return x;
}

// Built from bits: a compiler may quiet a signalling NaN constant it copies.
const Extended kSignallingNan = FromBits(0x7fff, 0xa000000000000000ULL);
const Extended kUnnormal = FromBits(0x3ffe, 0x5e3aa7ef9db22d0eULL);  // integer bit off
const Extended kPseudoInfinity = FromBits(0x7fff, 0);
const Extended kPseudoNan = FromBits(0xffff, 0x4000000000000001ULL);

// The first present slot of the model.
int FirstPresentSlot() {
    int i = 1;
    while (!IsGravon[i])
        ++i;
    return i;
}

// A model file may hold any bytes: each operand the x87 rejects, in each
// place the law reads one.
Scenario RejectedOperand(const std::string& name, Extended value, Extended& (*where)()) {
    return {name,
            [value, where] {
                BuildSmallModel();
                where() = value;
            },
            2, kInvalid, 1};
}

// --- Errors and models outside the fast domain --------------------------------------

const Scenario kErrorScenarios[] = {
    // Slots 1..3 are advanced before slot 4 meets its twin.
    {"CoincidingPoints",
     [] {
         BuildSmallModel();
         Coincide(4, 9);
     },
     3, kDivisionByZero, 1},
    // A pair near the end of the pair list, where the helper usually works.
    {"CoincidingLatePair",
     [] {
         LoadLattice();
         PlacePoint(55, PosX[54], PosY[54], PosZ[54]);
     },
     2, kDivisionByZero, 1},
    // Two held points on one spot are never paired.
    {"CoincidingHeldPoints",
     [] {
         BuildSmallModel();
         Coincide(58, 59);
     },
     20, "", 0},
    {"ZeroShell",
     [] {
         BuildSmallModel();
         C3 = 0;
     },
     2, kDivisionByZero, 1},
    {"NegativeShell",
     [] {
         BuildSmallModel();
         B3 = -0.3L;
     },
     2, kInvalid, 1},
    // Every pair term overflows.
    {"ScaleOverflowsTheTerms",
     [] {
         LoadLattice();
         A3 = LDBL_MAX / 2;
     },
     2, kOverflow, 1},
    // Two terms on slot 1 that fit, whose sum does not (both pairs odd: q = -1).
    {"ScaleOverflowsTheSum",
     [] {
         testing::ResetToReferenceLaw();
         TimeStep = 0.001L;
         PlacePoint(1, 0, 0, 0);
         PlacePoint(2, 0.65L, 0, 0);
         PlacePoint(4, 0.65L, 0.001L, 0);
         A3 = LDBL_MAX / 30;
     },
     2, kOverflow, 1},
    // The update of slot 5 overflows after slots 1..4 and its own velocity.
    {"UpdateOverflows",
     [] {
         BuildSmallModel();
         TimeStep = 100;
         PlacePoint(5, 0.3L, 0.2L, 0.1L);
         SetVelocity(5, LDBL_MAX / 50, 0, 0);
     },
     2, kOverflow, 1},
    // One point flies out of the fast domain and the steps go on literally.
    {"LeavingTheDomain",
     [] {
         BuildSmallModel();
         PlacePoint(2, 0, 0, 0);
         SetVelocity(2, 2e103L, 0, 0);
     },
     60, "", 0},
    // Not a number passes the law silently.
    {"NanPosition",
     [] {
         BuildSmallModel();
         PlacePoint(6, 0.4L, NAN, -0.2L);
     },
     3, "", 0},
    // The damaged lattice: one quiet NaN spreads to every moving point.
    {"LatticeWithNan",
     [] {
         LoadLattice();
         PosX[5] = std::numeric_limits<Extended>::quiet_NaN();
     },
     3, "", 0},
    {"NanVelocity",
     [] {
         BuildSmallModel();
         SetVelocity(7, 0.1L, -NAN, 0);
     },
     3, "", 0},
    // NaNs of both signs and of different payloads meet in one sum.
    {"MixedNans",
     [] {
         BuildSmallModel();
         PosZ[2] = -std::numeric_limits<Extended>::quiet_NaN();
         PosX[9] = NanWithPayload(0x1234);
         PosY[12] = -NanWithPayload(0x77);
     },
     3, "", 0},
    // A held point that is not a number reaches the moving ones only as a partner.
    {"NanInAHeldPoint",
     [] {
         LoadLattice();
         PosY[58] = std::numeric_limits<Extended>::quiet_NaN();
     },
     2, "", 0},
    // Law parameters that are not numbers: every term, or one shell's.
    {"NanScale",
     [] {
         LoadLattice();
         A3 = std::numeric_limits<Extended>::quiet_NaN();
     },
     2, "", 0},
    {"NanShell",
     [] {
         BuildSmallModel();
         B3 = -NanWithPayload(0x55);
     },
     3, "", 0},
    {"NanScaleAndShells",
     [] {
         LoadLattice();
         A3 = NanWithPayload(0x21);
         C3 = std::numeric_limits<Extended>::quiet_NaN();
         D3 = -NanWithPayload(0x4000);
     },
     2, "", 0},
    {"TinyShell",
     [] {
         BuildSmallModel();
         D3 = 1e-150L;
     },
     3, "", 0},
    {"NoMovingSlots",
     [] {
         BuildSmallModel();
         TaonCount = 4;
     },
     3, "", 0},
};

const Scenario kRejectedOperands[] = {
    RejectedOperand("SignallingNanShell", kSignallingNan, []() -> Extended& { return C3; }),
    RejectedOperand("UnnormalShell", kUnnormal, []() -> Extended& { return C3; }),
    RejectedOperand("PseudoInfiniteShell", kPseudoInfinity, []() -> Extended& { return B3; }),
    RejectedOperand("PseudoNanShell", kPseudoNan, []() -> Extended& { return D3; }),
    RejectedOperand("SignallingNanScale", kSignallingNan, []() -> Extended& { return A3; }),
    RejectedOperand("UnnormalScale", kUnnormal, []() -> Extended& { return A3; }),
    RejectedOperand("SignallingNanPosition", kSignallingNan,
                    []() -> Extended& { return PosY[FirstPresentSlot()]; }),
    RejectedOperand("UnnormalPosition", kUnnormal,
                    []() -> Extended& { return PosZ[FirstPresentSlot()]; }),
};

INSTANTIATE_TEST_SUITE_P(RejectedOperands, FastStep,
                         ::testing::Combine(::testing::ValuesIn(kRejectedOperands),
                                            ::testing::Values(0, 11), ::testing::Bool()),
                         ScenarioName);

INSTANTIATE_TEST_SUITE_P(Errors, FastStep,
                         ::testing::Combine(::testing::ValuesIn(kErrorScenarios),
                                            ::testing::Values(0, 11), ::testing::Bool()),
                         ScenarioName);

// The scenarios above reach what they are named after.
TEST(FastStepScenarios, JitteredModelsHavePairsOnBothSidesOfTheSoftStepsEdge) {
    BuildJitteredModel(7, 24);
    int inside = 0;
    int outside = 0;
    for (int i = 1; i <= 60; ++i) {
        for (int j = i + 1; j <= 60; ++j) {
            if (!IsGravon[i] || !IsGravon[j])
                continue;
            const Extended r = std::hypot(PosX[i] - PosX[j], PosY[i] - PosY[j], PosZ[i] - PosZ[j]);
            (9.45L * r < 2 ? inside : outside) += 1;
        }
    }
    EXPECT_GE(inside, 3);
    EXPECT_GE(outside, 100);
}

// A model that holds NaN is no reason to leave the fast step: its NaNs are
// the literal ones (the scenarios above), and it runs as fast as any other.
TEST(FastStepScenarios, NansStayInsideTheFastDomain) {
    LoadLattice();
    PosX[5] = std::numeric_limits<Extended>::quiet_NaN();
    ForceTable table;
    EXPECT_TRUE(ComputeForcesFast(MovingRangeEnd(false), table));
    AdvanceOneStep();
    EXPECT_TRUE(std::isnan(PosX[1]));
    EXPECT_TRUE(ComputeForcesFast(MovingRangeEnd(false), table));
}

// Nor do law parameters that are not numbers: the steps stay fast.
TEST(FastStepScenarios, NanLawParametersStayInsideTheFastDomain) {
    for (Extended* parameter : {&A3, &B3, &C3, &D3}) {
        LoadLattice();
        *parameter = std::numeric_limits<Extended>::quiet_NaN();
        ForceTable table;
        EXPECT_TRUE(FastLawDomainHolds());
        EXPECT_TRUE(ComputeForcesFast(MovingRangeEnd(false), table));
        AdvanceOneStep();
        EXPECT_TRUE(std::isnan(PosX[1]));
        EXPECT_TRUE(ComputeForcesFast(MovingRangeEnd(false), table));
    }
}

TEST(FastStepScenarios, LeavingModelEndsOutsideTheFastDomain) {
    BuildSmallModel();
    PlacePoint(2, 0, 0, 0);
    ASSERT_TRUE(FastLawDomainHolds());
    SetVelocity(2, 2e103L, 0, 0);
    for (int step = 0; step < 60; ++step)
        AdvanceOneStep();
    EXPECT_FALSE(FastLawDomainHolds());
}

}  // namespace
}  // namespace quendrel
