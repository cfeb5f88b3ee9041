// SPDX-License-Identifier: GPL-3.0-or-later
// The byte image of an engine state (what a Python model pickles) gives back
// every piece bit for bit, texts and the kept force pass too, and refuses
// bytes that are not such an image.

#include <gtest/gtest.h>

#include <string>

#include "session/BoundSession.h"
#include "session/EngineState.h"
#include "session/StateBytes.h"
#include "support/TestSupport.h"

namespace quendrel::session {
namespace {

// The lattice after a few cooled steps and a forces pass: every kind of piece
// holds something.
EngineState RanLattice() {
    std::lock_guard<std::mutex> engine(EngineLock());
    BoundSession model;
    model.Read((testing::ModelsDir() / "lattice60.var").string());
    model.Run(5, /*cool=*/true, /*warm=*/false, nullptr);
    model.Forces();
    return model.state();
}

TEST(StateBytes, AnImageGivesBackEveryPieceBitForBit) {
    const EngineState state = RanLattice();
    ASSERT_FALSE(state.FileName.empty());
    const std::string bytes = StateBytes(state);
    const EngineState back = StateFromBytes(bytes);
    EXPECT_EQ(FirstDifference(back, state), "");
    EXPECT_EQ(StateBytes(back), bytes);
}

TEST(StateBytes, AnImageOfAnotherStateDiffers) {
    EngineState state = RanLattice();
    const std::string bytes = StateBytes(state);
    state.StoredModelName += "x";
    EXPECT_NE(FirstDifference(StateFromBytes(bytes), state), "");
}

struct WrongImage {
    const char* name;
    std::string (*make)(const std::string& image);
    friend void PrintTo(const WrongImage& c, std::ostream* os) { *os << c.name; }
};

class StateBytesRefuse : public ::testing::TestWithParam<WrongImage> {};

TEST_P(StateBytesRefuse, BytesThatAreNotAnImage) {
    const std::string image = StateBytes(RanLattice());
    EXPECT_THROW(StateFromBytes(GetParam().make(image)), NotAStateImage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateBytesRefuse,
    ::testing::Values(WrongImage{"empty", [](const std::string&) { return std::string(); }},
                      WrongImage{"cut short",
                                 [](const std::string& s) { return s.substr(0, s.size() - 1); }},
                      WrongImage{"too long", [](const std::string& s) { return s + '\0'; }},
                      WrongImage{"another tag",
                                 [](const std::string& s) {
                                     std::string wrong = s;
                                     wrong[0] = 'Q';
                                     return wrong;
                                 }},
                      WrongImage{"another layout",
                                 [](const std::string& s) {
                                     std::string wrong = s;
                                     wrong[std::string("quendrel engine state\n").size()] ^= 1;
                                     return wrong;
                                 }},
                      WrongImage{"cut in the middle", [](const std::string& s) {
                                     return s.substr(0, s.size() - 9000);
                                 }}));

}  // namespace
}  // namespace quendrel::session
