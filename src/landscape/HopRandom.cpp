// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/HopRandom.h"

namespace quendrel::landscape {

namespace {

// Folds seed, walker and hop into the state one after another, mixing between them so that their
// order matters; each draw then advances the state by a constant and returns it mixed.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

HopRandom::HopRandom(std::uint64_t seed, std::uint64_t walker, std::uint64_t hop)
    : state_(Mix(Mix(Mix(seed) ^ walker) ^ hop)) {}

std::uint64_t HopRandom::Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    return Mix(state_);
}

double HopRandom::Uniform() {
    // Dropping 11 of 64 bits leaves 53, which a double holds exactly, so the largest result stays
    // below 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace quendrel::landscape
