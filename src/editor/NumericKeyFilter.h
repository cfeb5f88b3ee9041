#pragma once

// The key filter of the numeric edit fields: digits, backspace, ",", "-" and
// "." pass, whatever the decimal separator is; every other typed character,
// control characters such as Ctrl+V included, is swallowed.

namespace quendrel {

bool NumericKeyFilterPasses(char32_t typed);

}  // namespace quendrel
