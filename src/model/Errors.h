// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace quendrel {

// Every error of the program carries the exact text that the error box shows.
class QuendrelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Text of a field or cell that is not a number in the program's format.
class ConversionError : public QuendrelError {
  public:
    using QuendrelError::QuendrelError;
};

// A failed file step, with the system's error code and text.
class InOutError : public QuendrelError {
  public:
    InOutError(int code, const std::string& text) : QuendrelError(text), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

// Division by zero, invalid operation or overflow in the arithmetic of the law.
class FloatingPointError : public QuendrelError {
  public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };
    explicit FloatingPointError(Kind kind) : QuendrelError(TextOf(kind)), kind_(kind) {}
    Kind kind() const { return kind_; }

    static const char* TextOf(Kind kind);

  private:
    Kind kind_;
};

// "List index out of bounds (%d)": a negative row number in a grid lookup.
class ListIndexError : public QuendrelError {
  public:
    explicit ListIndexError(int index)
        : QuendrelError("List index out of bounds (" + std::to_string(index) + ")") {}
};

}  // namespace quendrel
