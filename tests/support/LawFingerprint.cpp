// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LawFingerprint.h"

#include <cmath>
#include <string>

#include "dynamics/CheckedExtended.h"
#include "support/TestSupport.h"

namespace quendrel::testing {

namespace {

// Each binade is sampled at this many mantissas 1 + (3k + 1) / 384, none of
// them short in binary.
constexpr int kMantissas = 128;

// The logarithm's arguments: the law's x = 9.45 r, y = 0.09 r, z and w of the
// shells and r itself lie within 2^-12 .. 2^14 for the distances a model
// reaches; this covers both of logl's instructions (fyl2xp1 near 1, fyl2x).
constexpr int kLowestBinade = -12;
constexpr int kHighestBinade = 13;

// The exponential's arguments, y Ln x of the law's powers: near zero and the
// far bump's few tens, the steep parts down to the core's and shells' large
// negative exponents, and their tail down to where the result is far below
// the smallest normal number.
struct ExpSweep {
    Extended from, step;
    int count;
};
constexpr ExpSweep kExpSweeps[] = {{-800, 0.41L, 2048}, {-11000, 40, 256}};

// The 10 significant bytes of a result, as a record stores them.
void AppendBits(std::string& bits, Extended value) {
    bits.append(reinterpret_cast<const char*>(&value), 10);
}

void AppendLogarithms(std::string& bits) {
    for (int binade = kLowestBinade; binade <= kHighestBinade; ++binade)
        for (int k = 0; k < kMantissas; ++k) {
            const Extended mantissa = 1 + Extended(3 * k + 1) / (3 * kMantissas);
            AppendBits(bits, Ln(std::ldexp(mantissa, binade)).value());
        }
}

void AppendExponentials(std::string& bits) {
    for (const ExpSweep& sweep : kExpSweeps)
        for (int k = 0; k < sweep.count; ++k) {
            const Extended t = sweep.from + (k + 1 / 3.0L) * sweep.step;
            AppendBits(bits, Exp(t).value());
        }
}

}  // namespace

std::string LawFingerprint() {
    // The engine's own Ln and Exp, the functions the literal law calls,
    // compiled in the engine: the compiler of this file cannot fold them.
    ClearFloatingPointFlags();
    std::string bits;
    AppendLogarithms(bits);
    AppendExponentials(bits);
    TempFolder folder;
    const std::string file = folder.File("law-bits");
    WriteWholeFile(file, bits);
    return Sha256Of(file);
}

}  // namespace quendrel::testing
