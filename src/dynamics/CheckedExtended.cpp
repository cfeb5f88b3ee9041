// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/CheckedExtended.h"

#include <cfenv>
#include <cmath>

#include "model/Errors.h"

namespace quendrel {

namespace {

constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// A single operation raises one of the three; should a library routine ever
// raise more, the one that makes the result meaningless first wins.
FloatingPointError::Kind KindOf(int flags) {
    if (flags & FE_INVALID)
        return FloatingPointError::Kind::InvalidOperation;
    if (flags & FE_DIVBYZERO)
        return FloatingPointError::Kind::DivisionByZero;
    return FloatingPointError::Kind::Overflow;
}

}  // namespace

void ClearFloatingPointFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

Extended Settle(Extended value) {
    // The store through a volatile forces the operation to be done before the
    // flags are read; the compiler may not sink it past the test.
    volatile Extended settled = value;
    const int raised = std::fetestexcept(kFailureFlags);
    if (raised != 0)
        throw FloatingPointError(KindOf(raised));
    return settled;
}

CheckedExtended Ln(CheckedExtended x) {
    return Settle(std::log(x.value()));
}
CheckedExtended Exp(CheckedExtended x) {
    return Settle(std::exp(x.value()));
}
CheckedExtended Sqrt(CheckedExtended x) {
    return Settle(std::sqrt(x.value()));
}

}  // namespace quendrel
