// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The law fingerprint: what an exact result of the engine depends on beyond
// the program itself.
//
// The law takes logarithms and exponentials of extended numbers (Ln, Exp and
// the fast radial factor's std::log, std::exp), and glibc on x86-64 forms
// them with the x87 transcendental instructions (logl is fyl2x or fyl2xp1,
// expl is f2xm1 and fscale). Those are not exactly rounded: the last bit of
// fyl2x and f2xm1 differs between processor models and vendors, and a
// trajectory of many steps carries such a bit into every later position.
// Everything else the steps do (+ - * /, sqrt, comparisons, the record's
// bytes) is exactly rounded and the same on every x86-64.
//
// So a file pinned bit for bit is pinned for one kind of processor, and the
// pins are kept per fingerprint: the SHA-256 of the 10 bytes of every result
// of the engine's Ln and Exp over a fixed list of inputs spread over the
// ranges the law gives them. Two machines with one fingerprint agree on each
// of those bits; a difference the list misses would still show, as a pinned
// hash that does not hold, and is cured by more inputs (with every kind of
// processor pinned anew).

#include <string>

namespace quendrel::testing {

// The fingerprint of this machine's law, 64 hex digits.
std::string LawFingerprint();

}  // namespace quendrel::testing
