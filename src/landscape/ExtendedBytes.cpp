// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/ExtendedBytes.h"

#include <cstring>

#include "model/Errors.h"

namespace quendrel::landscape {

namespace {
// Packs values into a byte string and back by copying ten bytes of each in the machine's own
// order, leaving out whatever else the type takes up in memory: three values make 30 bytes.
constexpr std::size_t kBytes = 10;
}

std::string ExtendedBytes(const std::vector<Extended>& values) {
    std::string bytes(values.size() * kBytes, '\0');
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::memcpy(bytes.data() + k * kBytes, &values[k], kBytes);
    }
    return bytes;
}

std::vector<Extended> ExtendedValues(std::string_view bytes) {
    // 25 bytes throw; no bytes at all give an empty list.
    if (bytes.size() % kBytes != 0) {
        throw QuendrelError("a list of exact values is cut short");
    }
    std::vector<Extended> values(bytes.size() / kBytes, 0.0L);
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::memcpy(&values[k], bytes.data() + k * kBytes, kBytes);
    }
    return values;
}

}  // namespace quendrel::landscape
