// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a command of the session changed, for the front end to show: each
// command returns the set of its changes, and a front end maps them to what
// it shows.

#include <cstdint>

namespace quendrel::session {

enum class Change : std::uint32_t {
    None = 0,
    Model = 1u << 0,      // a new model replaced the one before
    Positions = 1u << 1,  // points moved or their velocities changed
    Numbers = 1u << 2,    // dt or a parameter A1 .. D3
    Scope = 1u << 3,      // the scope or "Construction"
    FileName = 1u << 4,   // the model's file name
    Stepped = 1u << 5,    // steps were made: the step number moved on
};

constexpr Change operator|(Change a, Change b) {
    return static_cast<Change>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr Change operator&(Change a, Change b) {
    return static_cast<Change>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

constexpr Change& operator|=(Change& a, Change b) {
    return a = a | b;
}

// Whether changes holds every change of wanted.
constexpr bool Has(Change changes, Change wanted) {
    return (changes & wanted) == wanted && wanted != Change::None;
}

}  // namespace quendrel::session
