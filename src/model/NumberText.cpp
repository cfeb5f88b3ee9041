// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NumberText.h"

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "model/Errors.h"

namespace quendrel {

char DecimalSeparator = '.';

namespace {

constexpr int kSignificantDigits = 15;
// Plain notation covers the decimal exponents of 0.0001 <= |x| < 1E15.
constexpr int kLowestPlainExponent = -4;
constexpr int kHighestPlainExponent = 14;

std::string PlainNotation(const std::string& digits, int exponent) {
    std::string text;
    if (exponent < 0) {
        text = "0";
        text += DecimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        return text + digits;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        return digits + std::string(integerDigits - digits.size(), '0');
    }
    return digits.substr(0, integerDigits) + DecimalSeparator + digits.substr(integerDigits);
}

std::string ScientificNotation(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += DecimalSeparator;
        text += digits.substr(1);
    }
    return text + "E" + std::to_string(exponent);
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Copies the digits at the front of text into out; returns how many there were.
std::size_t TakeDigits(std::string_view& text, std::string& out) {
    std::size_t count = 0;
    while (!text.empty() && IsDigit(text.front())) {
        out += text.front();
        text.remove_prefix(1);
        ++count;
    }
    return count;
}

void TakeSign(std::string_view& text, std::string& out) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        out += text.front();
        text.remove_prefix(1);
    }
}

[[noreturn]] void ThrowNotFloat(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

// Rewrites the program's number syntax as C syntax with a point, or returns
// false when the text does not follow it.
bool ToCSyntax(std::string_view rest, std::string& out) {
    TakeSign(rest, out);
    std::size_t mantissaDigits = TakeDigits(rest, out);
    if (!rest.empty() && rest.front() == DecimalSeparator) {
        out += '.';
        rest.remove_prefix(1);
        mantissaDigits += TakeDigits(rest, out);
    }
    if (mantissaDigits == 0)
        return false;
    if (!rest.empty() && (rest.front() == 'E' || rest.front() == 'e')) {
        out += 'e';
        rest.remove_prefix(1);
        TakeSign(rest, out);
        if (TakeDigits(rest, out) == 0)
            return false;
    }
    return rest.empty();
}

// A pseudo-denormal (biased exponent 0 with the integer bit set) is taken by
// the arithmetic as the same significand with exponent 1, while the C
// library's conversion reads it as a denormal; adding zero lets the
// arithmetic say which value it means. Every other pattern is its own value.
Extended ValueTheArithmeticUses(Extended x) {
    unsigned char bytes[10];
    std::memcpy(bytes, &x, sizeof bytes);
    const bool exponentZero = bytes[8] == 0 && (bytes[9] & 0x7F) == 0;
    const bool integerBit = (bytes[7] & 0x80) != 0;
    if (exponentZero && integerBit)
        return x + 0.0L;
    return x;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

std::string FormatGeneral(Extended x) {
    x = ValueTheArithmeticUses(x);
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    if (x == 0)
        return "0";

    // Rounding to 15 significant digits first decides the notation, so a
    // value that rounds up to 1E15 is written in scientific notation.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, x);
    std::string_view rounded(buffer);
    const bool negative = rounded.front() == '-';
    if (negative)
        rounded.remove_prefix(1);

    std::string digits;
    digits += rounded[0];
    const std::size_t ePos = rounded.find('e');
    digits += rounded.substr(2, ePos - 2);
    const int exponent = std::atoi(std::string(rounded.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const bool plain = exponent >= kLowestPlainExponent && exponent <= kHighestPlainExponent;
    const std::string text =
        plain ? PlainNotation(digits, exponent) : ScientificNotation(digits, exponent);
    return negative ? "-" + text : text;
}

Extended ParseFloat(std::string_view text) {
    std::string cText;
    if (!ToCSyntax(TrimSpaces(text), cText))
        ThrowNotFloat(text);
    const Extended value = strtold_l(cText.c_str(), nullptr, CLocale());
    if (std::isinf(value))
        ThrowNotFloat(text);
    return value;
}

Extended ReadUnlessShown(Extended inForce, std::string_view text) {
    if (text == FormatGeneral(inForce))
        return inForce;
    return ParseFloat(text);
}

Integer ParseInt(std::string_view text) {
    std::string_view rest = TrimSpaces(text);
    std::string cText;
    TakeSign(rest, cText);
    if (TakeDigits(rest, cText) == 0 || !rest.empty())
        ThrowNotInteger(text);
    errno = 0;
    const long long value = std::strtoll(cText.c_str(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<Integer>::min() ||
        value > std::numeric_limits<Integer>::max()) {
        ThrowNotInteger(text);
    }
    return static_cast<Integer>(value);
}

}  // namespace quendrel
