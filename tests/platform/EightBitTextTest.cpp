// SPDX-License-Identifier: GPL-3.0-or-later
// Engine strings to Qt text and back.

#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace quendrel::platform {
namespace {

// Sends strings through FromEightBit and back through ToEightBit and expects the same bytes,
// whether plain, empty, beyond ASCII or with a NUL inside.
class EightBitRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(EightBitRoundTrip, ComesBackUnchanged) {
    EXPECT_EQ(ToEightBit(FromEightBit(GetParam())), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, EightBitRoundTrip,
                         ::testing::Values(std::string(), std::string("/home/u/lattice60.var"),
                                           std::string("C:\\Start.vary"), std::string("a b\tc")));

TEST(EightBitText, KeepsCharactersBeyondAscii) {
    const std::string text("/tmp/\xd0\x9c\xd0\xbe.var");
    EXPECT_EQ(ToEightBit(FromEightBit(text)), text);
}

TEST(EightBitText, KeepsEmbeddedNulCharacters) {
    // The explicit length keeps what follows the NUL; built from the literal alone, the string
    // would end after the a.
    const std::string text("a\0b", 3);
    EXPECT_EQ(FromEightBit(text).size(), 3);
    EXPECT_EQ(ToEightBit(FromEightBit(text)), text);
}

}  // namespace
}  // namespace quendrel::platform
