// SPDX-License-Identifier: GPL-3.0-or-later
// Prints this machine's law fingerprint (support/LawFingerprint.h): for the
// Python module's pinned trajectories and for pinning a new kind of
// processor (pin-this-law.sh).

#include <iostream>

#include "support/LawFingerprint.h"

int main() {
    std::cout << quendrel::testing::LawFingerprint() << '\n';
    return 0;
}
