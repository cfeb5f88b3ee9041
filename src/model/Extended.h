// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <cfloat>
#include <cstdint>

namespace quendrel {

// All physical quantities and all view arithmetic are held in the x87 80-bit
// extended format; model files store its 10 significant bytes verbatim.
using Extended = long double;
static_assert(sizeof(Extended) >= 10 && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Extended must be the 80-bit x87 extended-precision format");

using Integer = std::int32_t;

// A gravon flag as stored in the model file: any non-zero byte means "present".
using Flag = std::uint8_t;

// Number of point slots of every model.
inline constexpr int kMaxTaons = 60;

// An array of the 60 point slots, addressed 1..60 like the points themselves.
template <typename T>
class PointArray {
  public:
    T& operator[](int i) {
        assert(i >= 1 && i <= kMaxTaons);
        return values_[i];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && i <= kMaxTaons);
        return values_[i];
    }
    void Fill(const T& value) {
        for (T& v : values_)
            v = value;
    }

  private:
    T values_[kMaxTaons + 1]{};  // slot 0 is never used
};

}  // namespace quendrel
