// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ExactNumber.h"

#include <charconv>

namespace quendrel {

// Formats through std::to_chars, which ignores the locale and adds no terminating null, so the
// string ends at result.ptr.
std::string ExactNumber(Extended value) {
    char text[64];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, kExactDigits);
    return std::string(text, result.ptr);
}

}  // namespace quendrel
