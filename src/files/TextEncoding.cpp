// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace quendrel {
namespace {

const char* IconvName(CodePage page) {
    switch (page) {
        case CodePage::Windows1250:
            return "CP1250";
        case CodePage::Windows1251:
            return "CP1251";
        case CodePage::Windows1252:
            return "CP1252";
    }
    return "CP1252";
}

// A conversion descriptor of the C library, closed at the end of its use.
class Conversion {
  public:
    Conversion(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Conversion() {
        if (ok())
            ::iconv_close(cd_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of in as it can, appending to out; false when it stops
    // at a sequence it cannot convert, which then starts in.
    bool Convert(std::string_view& in, std::string& out) {
        char buffer[1024];
        while (!in.empty()) {
            char* from = const_cast<char*>(in.data());
            std::size_t fromLeft = in.size();
            char* to = buffer;
            std::size_t toLeft = sizeof buffer;
            const std::size_t result = ::iconv(cd_, &from, &fromLeft, &to, &toLeft);
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            in.remove_prefix(in.size() - fromLeft);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

  private:
    iconv_t cd_;
};

// The length of the UTF-8 sequence that starts with lead, or 0 for a byte
// that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The code point of the well-formed sequence at the front of utf8, whose
// length is n.
std::uint32_t CodePointOf(std::string_view utf8, std::size_t n) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::uint32_t code = byte(0) & kLeadMask[n];
    for (std::size_t k = 1; k < n; ++k)
        code = (code << 6) | (byte(k) & 0x3F);
    return code;
}

// The lowest code point a sequence of n bytes may carry.
constexpr std::uint32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};

// The C1 control character of a byte the code page leaves undefined, as
// UTF-8.
std::string ControlCharacter(unsigned char byte) {
    return {static_cast<char>(0xC2), static_cast<char>(byte)};
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t n = SequenceLength(static_cast<unsigned char>(bytes[0]));
        if (n == 0 || n > bytes.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(bytes[k])))
                return false;
        }
        const std::uint32_t code = CodePointOf(bytes, n);
        if (code < kLowest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        bytes.remove_prefix(n);
    }
    return true;
}

std::size_t StartOfLastCharacters(std::string_view utf8, std::size_t count) {
    std::size_t at = utf8.size();
    for (std::size_t taken = 0; taken < count; ++taken) {
        if (at == 0)
            return utf8.size();
        --at;
        while (at > 0 && IsContinuation(static_cast<unsigned char>(utf8[at])))
            --at;
    }
    return at;
}

std::string FromCodePage(std::string_view bytes, CodePage page) {
    Conversion conversion("UTF-8", IconvName(page));
    std::string text;
    while (conversion.ok() && !conversion.Convert(bytes, text)) {
        text += ControlCharacter(static_cast<unsigned char>(bytes.front()));
        bytes.remove_prefix(1);
    }
    return text;
}

std::optional<std::string> ToCodePage(std::string_view utf8, CodePage page) {
    Conversion conversion(IconvName(page), "UTF-8");
    std::string bytes;
    if (!conversion.ok())
        return std::nullopt;
    while (!conversion.Convert(utf8, bytes)) {
        // Only a control character that stands for an undefined byte may
        // remain; it goes back to that byte.
        if (utf8.size() < 2 || static_cast<unsigned char>(utf8[0]) != 0xC2)
            return std::nullopt;
        const auto byte = static_cast<unsigned char>(utf8[1]);
        if (byte < 0x80 || byte > 0x9F ||
            FromCodePage(utf8.substr(1, 1), page) != utf8.substr(0, 2))
            return std::nullopt;
        bytes += static_cast<char>(byte);
        utf8.remove_prefix(2);
    }
    return bytes;
}

}  // namespace quendrel
