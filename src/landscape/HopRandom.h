// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The random numbers of one hop, a function of (seed, walker, hop) alone: a
// search continued after a stop, or split over processes, draws what one
// never stopped would have drawn. SplitMix64 (Steele, Lea and Flood 2014):
// defined to the bit on every machine, unlike the distributions of <random>.

#include <cstdint>

namespace quendrel::landscape {

class HopRandom {
  public:
    HopRandom(std::uint64_t seed, std::uint64_t walker, std::uint64_t hop);
    // Uniform in [0, 1), 53 random bits.
    double Uniform();
    // Uniform in [-1, 1).
    double Signed() { return 2 * Uniform() - 1; }

  private:
    std::uint64_t Next();
    std::uint64_t state_;
};

}  // namespace quendrel::landscape
