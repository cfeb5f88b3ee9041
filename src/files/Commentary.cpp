// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Commentary.h"

#include <cstdint>
#include <vector>

#include "files/ReadableFile.h"
#include "files/ReplaceFile.h"

namespace quendrel {
namespace {

// The lines of a text whose line ends may be CR LF, a lone CR or a lone LF.
// A text ending in a line end has an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
    // Starting with one empty line means the result is never empty, which JoinLines relies on; an
    // empty text gives one empty line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            lines.back() += c;
            continue;
        }
        // Skips the LF of a pair so that CR LF counts as one line end: "a\r\n\r\nb" gives "a", ""
        // and "b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.emplace_back();
    }
    return lines;
}

// Needs at least one line. The line end goes only between lines, so a final empty line from
// SplitLines restores the line end that closed the text.
std::string JoinLines(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i)
        text += lineEnd + lines[i];
    return text;
}

// The whole content of the named file, or nothing when it cannot be opened;
// no more than limit bytes of it.
std::optional<std::string> ContentOf(const std::string& name, std::size_t limit = SIZE_MAX) {
    std::optional<ReadableFile> file = ReadableFile::TryOpen(name);
    if (!file)
        return std::nullopt;
    std::string content = file->ReadToEnd(limit);
    file->Close();
    return content;
}

// Uses MiB only when the size is a whole number of them: 16777216 gives "16 MiB", 16777217 gives
// "16777217 bytes".
std::string MiB(std::size_t bytes) {
    const std::size_t whole = bytes >> 20;
    return (whole << 20) == bytes ? std::to_string(whole) + " MiB"
                                  : std::to_string(bytes) + " bytes";
}

}  // namespace

std::string CommentaryName(const std::string& modelName) {
    // The byte count holds for 8-bit names; a name that is valid UTF-8 replaces it below, so that
    // no character is split.
    std::size_t stemEnd = modelName.size() >= 4 ? modelName.size() - 4 : modelName.size();
    if (IsValidUtf8(modelName))
        stemEnd = StartOfLastCharacters(modelName, 4);
    return modelName.substr(0, stemEnd) + ".txt";
}

CommentaryTooLarge::CommentaryTooLarge(const std::string& name, std::size_t maxBytes)
    : QuendrelError("The commentary " + name + " is larger than " + MiB(maxBytes) +
                    " (commentary/maxMiB in quendrel.conf); it is not loaded, and the file is " +
                    "left as it is") {}

std::optional<std::string> LoadCommentary(const std::string& name, CodePage legacy,
                                          std::size_t maxBytes) {
    // The extra byte tells a file of exactly maxBytes, which is accepted, from a larger one.
    // SIZE_MAX is left alone because adding one would wrap to 0.
    const std::size_t limit = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    std::optional<std::string> content = ContentOf(name, limit);
    if (!content)
        return std::nullopt;
    if (content->size() > maxBytes)
        throw CommentaryTooLarge(name, maxBytes);
    // The encoding is settled before the lines are split, so SplitLines sees UTF-8 either way.
    const std::string text = IsValidUtf8(*content) ? *content : FromCodePage(*content, legacy);
    return JoinLines(SplitLines(text), "\n");
}

void SaveCommentary(const std::string& name, const std::string& text, CodePage legacy) {
    // Splitting first accepts any kind of line end, so text that already has CR LF does not get a
    // second CR.
    const std::string utf8 = JoinLines(SplitLines(text), "\r\n");
    // The old content must be read before it is replaced, since its encoding decides how the new
    // text is written.
    const std::optional<std::string> previous = ContentOf(name);
    if (previous && !IsValidUtf8(*previous)) {
        // When a character has no byte in legacy, control falls through and the whole file becomes
        // UTF-8.
        if (const std::optional<std::string> bytes = ToCodePage(utf8, legacy)) {
            ReplaceFileContents(name, *bytes);
            return;
        }
    }
    ReplaceFileContents(name, utf8);
}

}  // namespace quendrel
