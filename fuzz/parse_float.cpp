// SPDX-License-Identifier: GPL-3.0-or-later
// The number reader under any text and each decimal separator: what it
// accepts is a finite number that reads the same with the other separator,
// and whose display reads back to within the display's 15 digits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "model/Errors.h"
#include "model/NumberText.h"

namespace {

using namespace quendrel;

std::optional<Extended> Read(std::string_view text, char separator) {
    DecimalSeparator = separator;
    try {
        return ParseFloat(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// text with every from as to.
std::string Swapped(std::string_view text, char from, char to) {
    std::string swapped(text);
    for (char& c : swapped) {
        if (c == from)
            c = to;
        else if (c == to)
            c = from;
    }
    return swapped;
}

void CheckReadsBack(Extended value, char separator) {
    DecimalSeparator = separator;
    const std::optional<Extended> again = Read(FormatGeneral(value), separator);
    if (!again)
        std::abort();
    const Extended error = std::fabs(*again - value);
    if (error > std::fabs(value) * 1e-14L && error > 1e-4940L)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {'.', ','}) {
        const std::optional<Extended> value = Read(text, separator);
        const char other = separator == '.' ? ',' : '.';
        const std::optional<Extended> swapped = Read(Swapped(text, separator, other), other);
        if (value.has_value() != swapped.has_value())
            std::abort();
        if (!value)
            continue;
        if (!std::isfinite(*value))
            std::abort();
        if (std::memcmp(&*value, &*swapped, 10) != 0)
            std::abort();
        CheckReadsBack(*value, separator);
    }
    return 0;
}
