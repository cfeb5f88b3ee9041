// SPDX-License-Identifier: GPL-3.0-or-later
// Commentaries in UTF-8 and in the legacy code pages of the original platform.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "files/Commentary.h"
#include "files/TextEncoding.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

// Puts commentaries on disk as raw bytes, loads them, saves them again and compares the bytes, to
// show when a file keeps its code page and when it turns into UTF-8. Each LegacyCase pairs the
// bytes of a file with the text they stand for; a CR LF in the file is a plain LF in the text. The
// tests after these cover files that are UTF-8 already, and then the conversion and checking
// functions by themselves.
struct LegacyCase {
    const char* name;
    CodePage page;
    std::string file;  // two lines with CR LF, in the code page
    std::string text;  // what the memo shows, in UTF-8
    // GoogleTest finds this function by the argument's type and prints the name; otherwise a
    // failure would show the bytes of the struct.
    friend void PrintTo(const LegacyCase& c, std::ostream* os) { *os << c.name; }
};

class LegacyCommentary : public ::testing::TestWithParam<LegacyCase> {
  protected:
    std::string File() const { return folder_.File("m.txt"); }
    // GoogleTest makes a new fixture object for each test, so no test sees the file of another.
    TempFolder folder_;
};

TEST_P(LegacyCommentary, IsReadInItsCodePage) {
    WriteWholeFile(File(), GetParam().file);
    // The result is an optional, so a load that returned nothing would fail here and not pass as
    // an empty text.
    EXPECT_EQ(LoadCommentary(File(), GetParam().page), GetParam().text);
}

TEST_P(LegacyCommentary, IsSavedUnchangedWhenNotEdited) {
    WriteWholeFile(File(), GetParam().file);
    SaveCommentary(File(), LoadCommentary(File(), GetParam().page).value(), GetParam().page);
    EXPECT_EQ(ReadWholeFile(File()), GetParam().file);
}

TEST_P(LegacyCommentary, KeepsItsCodePageWhenEdited) {
    WriteWholeFile(File(), GetParam().file);
    SaveCommentary(File(), LoadCommentary(File(), GetParam().page).value() + "\n!",
                   GetParam().page);
    // Only the line end is translated: the added LF reaches the file as CR LF, and the old bytes
    // before it stay the same.
    EXPECT_EQ(ReadWholeFile(File()), GetParam().file + "\r\n!");
}

TEST_P(LegacyCommentary, BecomesUtf8WhenACharacterHasNoByteInItsCodePage) {
    WriteWholeFile(File(), GetParam().file);
    // None of the three code pages has a byte for this character, so the text can only be kept
    // whole by changing the encoding of the entire file.
    const std::string edited = LoadCommentary(File(), GetParam().page).value() + " 漢";
    SaveCommentary(File(), edited, GetParam().page);
    EXPECT_EQ(ReadWholeFile(File()), testing::ReplaceAll(edited, "\n", "\r\n"));
    // The old code page is passed again, yet the text comes back right, because the file is now
    // read as UTF-8.
    EXPECT_EQ(LoadCommentary(File(), GetParam().page), edited);
}

// None of these byte sequences is well-formed UTF-8, so the code page has to decide. The d in the
// Polish case is written as \x64 because a hex escape takes in every hex digit after it, and a
// plain d would become part of \xF3. In the last case, bytes without a character in Windows-1252
// become the control characters of the same number, such as 0x81 to U+0081.
INSTANTIATE_TEST_SUITE_P(
    CodePages, LegacyCommentary,
    ::testing::Values(LegacyCase{"Russian", CodePage::Windows1251,
                                 "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB8\xEB\xEA\xE0", "Привет\nёлка"},
                      LegacyCase{"Polish", CodePage::Windows1250,
                                 "\xA3\xF3\x64\x9F\r\n\xBF\xF3\xB3w", "Łódź\nżółw"},
                      LegacyCase{"Western", CodePage::Windows1252, "caf\xE9\r\n\x80 \xDF",
                                 "café\n€ ß"},
                      LegacyCase{"UndefinedBytes", CodePage::Windows1252,
                                 "a\x81\r\n\x8D\x8F\x90\x9D", "a\u0081\n\u008D\u008F\u0090\u009D"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Commentary, IsReadAsUtf8WhateverTheCodePage) {
    TempFolder folder;
    WriteWholeFile(folder.File("m.txt"), "Привет\r\nŁódź");
    // Valid UTF-8 takes precedence over the code page passed in, so all three give the same text.
    for (CodePage page : {CodePage::Windows1250, CodePage::Windows1251, CodePage::Windows1252})
        EXPECT_EQ(LoadCommentary(folder.File("m.txt"), page), "Привет\nŁódź");
}

TEST(Utf8Commentary, StaysUtf8AndUnchangedWhenSaved) {
    TempFolder folder;
    WriteWholeFile(folder.File("m.txt"), "Привет\r\nŁódź");
    const std::string text = LoadCommentary(folder.File("m.txt"), CodePage::Windows1251).value();
    SaveCommentary(folder.File("m.txt"), text, CodePage::Windows1251);
    EXPECT_EQ(ReadWholeFile(folder.File("m.txt")), "Привет\r\nŁódź");
}

class CodePageBytes : public ::testing::TestWithParam<CodePage> {};

TEST_P(CodePageBytes, EveryByteComesBackThroughUtf8) {
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 after 255 and the loop would
    // never end. The zero byte is included, which std::string can hold.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = FromCodePage(all, GetParam());
    EXPECT_TRUE(IsValidUtf8(text));
    // This holds only if no two bytes share a character, so undefined bytes need a distinct
    // character each as well.
    EXPECT_EQ(ToCodePage(text, GetParam()), all);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageBytes,
                         ::testing::Values(CodePage::Windows1250, CodePage::Windows1251,
                                           CodePage::Windows1252));

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, TellsWellFormedText) {
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

// C0 AF and E0 80 AF both spell U+002F, which fits in one byte, so the longer forms are invalid.
// ED A0 80 would be U+D800, a surrogate, and F4 90 80 80 would be U+110000, one past the last code
// point U+10FFFF. E2 82 announces three bytes but has two.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Check,
                         ::testing::Values(Utf8Case{"Ascii", "plain", true},
                                           Utf8Case{"Empty", "", true},
                                           Utf8Case{"TwoBytes", "\xC3\xA9", true},
                                           Utf8Case{"ThreeBytes", "\xE2\x82\xAC", true},
                                           Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", true},
                                           Utf8Case{"LoneContinuation", "\x80", false},
                                           Utf8Case{"CutShort", "\xE2\x82", false},
                                           Utf8Case{"Overlong", "\xC0\xAF", false},
                                           Utf8Case{"OverlongThree", "\xE0\x80\xAF", false},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                                           Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", false},
                                           Utf8Case{"Latin1", "caf\xE9", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrel
