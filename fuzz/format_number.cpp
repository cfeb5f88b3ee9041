// SPDX-License-Identifier: GPL-3.0-or-later
// The number formatter under any 80-bit pattern: it shows the value the
// arithmetic uses, and what it shows of a number reads back to that number
// within the 15 digits shown, with either decimal separator.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/Errors.h"
#include "model/NumberText.h"

namespace {

using namespace quendrel;

// What the arithmetic makes of x: the operands of an addition are read the
// way every other operation reads them.
Extended AsTheArithmeticTakesIt(Extended x) {
    volatile Extended zero = 0.0L;
    return x + zero;
}

void CheckReadsBack(Extended value, const std::string& text) {
    Extended again = 0;
    try {
        again = ParseFloat(text);
    } catch (const ConversionError&) {
        std::abort();
    }
    const Extended error = std::fabs(again - value);
    if (error > std::fabs(value) * 1e-14L && error > 1e-4940L)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10)
        return 0;
    Extended x = 0;
    std::memcpy(&x, data, 10);
    DecimalSeparator = size > 10 && (data[10] & 1) ? ',' : '.';

    const std::string text = FormatGeneral(x);
    const Extended value = AsTheArithmeticTakesIt(x);
    if (text != FormatGeneral(value))
        std::abort();  // the display shows what the arithmetic uses
    if (std::isnan(value)) {
        if (text != "NAN")
            std::abort();
        return 0;
    }
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-INF" : "INF"))
            std::abort();
        return 0;
    }
    CheckReadsBack(value, text);
    return 0;
}
