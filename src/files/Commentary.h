#pragma once

// The commentary of a model: a text file beside it, named by CommentaryName.

#include <optional>
#include <string>

namespace quendrel {

// The model name less its last four characters (when it has four), plus ".txt".
std::string CommentaryName(const std::string& modelName);

// The whole text of the named commentary file with its line ends (CR LF, a
// lone CR or a lone LF) as "\n", or nothing when it cannot be opened.
std::optional<std::string> LoadCommentary(const std::string& name);

// Writes text with its "\n" line ends as CR LF and no line end after the last
// line. Throws InOutError.
void SaveCommentary(const std::string& name, const std::string& text);

}  // namespace quendrel
