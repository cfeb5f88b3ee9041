// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Extended arithmetic that stops at the first failing operation, as the x87
// does with its exceptions unmasked: division by zero, invalid operation and
// overflow throw FloatingPointError at once; underflow, denormal and inexact
// results pass silently.
//
// Every operation reads the sticky <cfenv> flags right after it and throws
// when one of the three is up. Because nothing ever continues with such a
// flag set, the flag seen is always the one of the operation just done. Code
// that starts a group of checked operations calls ClearFloatingPointFlags()
// first, so that flags left behind by other code are not taken for its own.

#include "model/Extended.h"

namespace quendrel {

// Lowers every sticky floating-point flag.
void ClearFloatingPointFlags();

// Throws FloatingPointError when the operation that produced value raised
// division by zero, invalid operation or overflow; otherwise returns value.
Extended Settle(Extended value);

// An Extended value whose arithmetic is checked operation by operation.
// Conversion in is implicit, so constants and plain values mix freely with
// checked ones; conversion out is explicit through value().
class CheckedExtended {
  public:
    CheckedExtended(Extended value) : value_(value) {}  // NOLINT: implicit on purpose
    Extended value() const { return value_; }

    // A sign change cannot fail.
    CheckedExtended operator-() const { return CheckedExtended(-value_); }

    friend CheckedExtended operator+(CheckedExtended a, CheckedExtended b) {
        return Settle(a.value_ + b.value_);
    }
    friend CheckedExtended operator-(CheckedExtended a, CheckedExtended b) {
        return Settle(a.value_ - b.value_);
    }
    friend CheckedExtended operator*(CheckedExtended a, CheckedExtended b) {
        return Settle(a.value_ * b.value_);
    }
    friend CheckedExtended operator/(CheckedExtended a, CheckedExtended b) {
        return Settle(a.value_ / b.value_);
    }

  private:
    Extended value_;
};

// Natural logarithm, exponential and square root, checked like the operators.
CheckedExtended Ln(CheckedExtended x);
CheckedExtended Exp(CheckedExtended x);
CheckedExtended Sqrt(CheckedExtended x);

}  // namespace quendrel
