// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The models whose rest is a borderline case of the verdict, for the tests
// of the engine and of the front ends: each placed on the reference law.

#include <cctype>
#include <string>

#include "structure/StructureTesting.h"
#include "structure/Verdict.h"

namespace quendrel::testing {

struct RestCase {
    const char* name;
    void (*place)();
    Verdict verdict;
    const char* text;  // VerdictText of the relaxed model
};

inline const RestCase kRestCases[] = {
    {"no_moving_point",
     [] {
         PlacePoint(57, 0, 0, 0);
         PlacePoint(58, 0.3L, 0, 0);
     },
     Verdict::NoMovingPoints, "no moving points"},
    {"one_point", [] { PlacePoint(1, 0.1L, 0.2L, 0.3L); }, Verdict::AtRestAnywhere,
     "at rest anywhere: a single free point has no internal mode"},
    {"far_pair",
     [] {
         PlacePoint(1, 0, 0, 0);
         PlacePoint(3, 3, 0, 0);
     },
     Verdict::Flat,
     "flat: the moving points are out of each other's reach (the forces and every w^2 below "
     "1.06e-89)"},
    // So far apart that x + h rounds back to x: the Hessian's step must grow.
    {"distant_pair",
     [] {
         PlacePoint(1, 0, 0, 0);
         PlacePoint(3, 1e60L, 0, 0);
     },
     Verdict::Flat,
     "flat: the moving points are out of each other's reach (the forces and every w^2 below "
     "1.06e-89)"},
    {"two_point_minimum",
     [] {
         PlacePoint(1, 0, 0, 0);
         PlacePoint(3, 0.31L, 0, 0);
     },
     Verdict::Minimum, "a minimum: stable along every mode"},
    {"saddle",
     [] {
         PlacePoint(1, 0, 0, 0);
         PlacePoint(57, -0.31L, 0, 0);
         PlacePoint(59, 0.31L, 0, 0);
     },
     Verdict::Saddle, "a saddle: unstable along 1 mode"},
};

inline std::string RestCaseName(const RestCase& c) {
    return c.name;
}

// The case laid out in a model loaded otherwise: no other point present, the
// reference law.
inline void PlaceInLoadedModel(const RestCase& c) {
    for (int i = 1; i <= kMaxTaons; ++i)
        IsGravon[i] = 0;
    A3 = 1;
    B3 = 0.3L;
    C3 = 0.671L;
    D3 = 1.2L;
    c.place();
}

// Whether a Relax report names the case's rest: after "Relaxed: ..." in the
// case's words, or, where the verdict leads the report, capitalised.
inline bool ReportNamesRest(const std::string& report, const RestCase& c) {
    std::string text = c.text;
    if (report.rfind("Relaxed: ", 0) != 0)
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return report.find(text) != std::string::npos;
}

}  // namespace quendrel::testing
