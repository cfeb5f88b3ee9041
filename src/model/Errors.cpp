// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Errors.h"

namespace quendrel {

// Gives the text for each kind of arithmetic error. It is static because the constructor calls it
// for the base class, before kind_ is initialised.
const char* FloatingPointError::TextOf(Kind kind) {
    switch (kind) {
        case Kind::DivisionByZero:
            return "Floating point division by zero";
        case Kind::InvalidOperation:
            return "Invalid floating point operation";
        case Kind::Overflow:
            return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

}  // namespace quendrel
