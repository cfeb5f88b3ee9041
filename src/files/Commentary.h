// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commentary of a model: a text file beside it, named by CommentaryName.

#include <cstddef>
#include <optional>
#include <string>

#include "files/TextEncoding.h"
#include "model/Errors.h"

namespace quendrel {

// The model name less its last four characters (when it has four), plus
// ".txt". A name in UTF-8 loses four characters, however many bytes they
// take; any other name is 8-bit text, one byte a character.
std::string CommentaryName(const std::string& modelName);

// A commentary file larger than the limit: what() names the file and the
// limit.
class CommentaryTooLarge : public QuendrelError {
  public:
    CommentaryTooLarge(const std::string& name, std::size_t maxBytes);
};

// The default limit of a commentary's size (the setting commentary/maxMiB).
inline constexpr std::size_t kDefaultCommentaryMaxMiB = 16;

// The whole text of the named commentary file as UTF-8 with its line ends
// (CR LF, a lone CR or a lone LF) as "\n", or nothing when it cannot be
// opened. A file that is not valid UTF-8 was written in a legacy code page
// and is read in legacy. A file of more than maxBytes is refused with
// CommentaryTooLarge after reading one byte beyond the limit, so that an
// endless device ends too.
std::optional<std::string> LoadCommentary(const std::string& name, CodePage legacy,
                                          std::size_t maxBytes = kDefaultCommentaryMaxMiB << 20);

// Writes UTF-8 text with its "\n" line ends as CR LF and no line end after the
// last line, in the encoding the file already has: in legacy when the file
// there is not valid UTF-8 and every character has a byte in legacy, in UTF-8
// otherwise (so a new file is UTF-8). Throws InOutError.
void SaveCommentary(const std::string& name, const std::string& text, CodePage legacy);

}  // namespace quendrel
