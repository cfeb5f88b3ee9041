// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A checkpoint's copy of the model in the bytes it needs: the ten significant
// bytes of each Extended and the 60 slots of each point array, about 9 KB
// against the 15 KB of a ModelState.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "model/ModelState.h"

namespace quendrel {

class PackedState {
  public:
    static constexpr std::size_t kSize = 10 * std::size(kStateNumbers) + std::size(kStateSwitches) +
                                         10 * kMaxTaons * std::size(kStatePointArrays) + kMaxTaons +
                                         sizeof(Integer);

    explicit PackedState(const ModelState& state);
    // The state again, equal bit for bit in its significant bytes.
    ModelState Unpack() const;
    Integer StepNumber() const { return stepNumber_; }

  private:
    std::array<std::uint8_t, kSize> bytes_{};
    Integer stepNumber_ = 0;
};

}  // namespace quendrel
