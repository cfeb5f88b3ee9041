#include "editor/NumericKeyFilter.h"

#include <gtest/gtest.h>

namespace quendrel {
namespace {

TEST(NumericKeyFilter, PassesDigitsBackspaceAndTheSeparatorsAndSign) {
    for (char32_t c : U"0123456789,-.\b") {
        if (c == 0)
            continue;
        EXPECT_TRUE(NumericKeyFilterPasses(c)) << static_cast<unsigned>(c);
    }
}

TEST(NumericKeyFilter, SwallowsEverythingElse) {
    // Letters (an exponent cannot be typed), the plus sign, blanks, control
    // characters from Ctrl with a letter, and characters beyond ASCII.
    for (char32_t c : U"eEa+ /:\x01\x03\x16\x1a\x7f\u00e9\u0660") {
        if (c == 0)
            continue;
        EXPECT_FALSE(NumericKeyFilterPasses(c)) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace quendrel
