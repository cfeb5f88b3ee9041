// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How numbers become text for display and how typed text becomes a number.

#include <string>
#include <string_view>

#include "model/Extended.h"

namespace quendrel {

// The decimal separator of the user's regional settings. Start-up takes it
// from the system locale; tests set it directly.
extern char DecimalSeparator;

// The general number format: 15 significant digits, trailing zeros dropped,
// plain notation for 0.0001 <= |x| < 1E15 (after rounding) or x = 0,
// otherwise one digit, the separator, the other digits and "E" with the
// exponent (1E-5, 1.5E20). Non-finite values read "NAN", "INF" and "-INF".
std::string FormatGeneral(Extended x);

// Reads a number: spaces around, an optional sign, digits with at most one
// DecimalSeparator and an optional exponent. Rounds to the nearest Extended.
// Throws ConversionError "'<text>' is not a valid floating point value".
Extended ParseFloat(std::string_view text);

// The value a field's text stands for when the field is taken over: the value
// in force when the text is exactly what the program shows for it (the user
// left the field as it was), so no digit beyond the 15 shown is lost;
// otherwise the text read by ParseFloat.
Extended ReadUnlessShown(Extended inForce, std::string_view text);

// Reads a 32-bit whole number: spaces around, an optional sign and digits.
// Throws ConversionError "'<text>' is not a valid integer value".
Integer ParseInt(std::string_view text);

}  // namespace quendrel
