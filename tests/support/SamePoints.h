// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Extended.h"

namespace quendrel::testing {

// Whether two point arrays hold the same values in slots 1..60.
template <typename T>
bool SamePoints(const PointArray<T>& a, const PointArray<T>& b) {
    for (int i = 1; i <= kMaxTaons; ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

}  // namespace quendrel::testing
