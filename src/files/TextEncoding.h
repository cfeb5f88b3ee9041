// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text in UTF-8 or in one of the 8-bit Windows code pages that commentaries
// written on the original platform use.

#include <optional>
#include <string>
#include <string_view>

namespace quendrel {

// The legacy code pages: Central European, Cyrillic, Western.
enum class CodePage { Windows1250, Windows1251, Windows1252 };

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing beyond U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The byte offset at which the last count characters of a UTF-8 text start;
// the text's size when it has fewer than count (none are the last count).
std::size_t StartOfLastCharacters(std::string_view utf8, std::size_t count);

// bytes in the code page as UTF-8. A byte the code page leaves undefined
// becomes the control character of the same number (U+0080 to U+009F), as
// the original platform reads it, so that every byte string comes back
// unchanged through ToCodePage.
std::string FromCodePage(std::string_view bytes, CodePage page);

// UTF-8 text in the code page, or nothing when a character has no byte there.
std::optional<std::string> ToCodePage(std::string_view utf8, CodePage page);

}  // namespace quendrel
