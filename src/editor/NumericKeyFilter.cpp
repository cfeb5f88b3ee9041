/*
 * Decides on each typed character alone, so a text such as "1--2" passes too.
 */
#include "editor/NumericKeyFilter.h"

namespace quendrel {

bool NumericKeyFilterPasses(char32_t typed) {
    constexpr char32_t kBackspace = U'\b';
    return (typed >= U'0' && typed <= U'9') || typed == kBackspace || typed == U',' ||
           typed == U'-' || typed == U'.';
}

}  // namespace quendrel
