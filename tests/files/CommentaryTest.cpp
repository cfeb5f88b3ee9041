// SPDX-License-Identifier: GPL-3.0-or-later
// The commentary file beside a model.

#include "files/Commentary.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "FileTestSupport.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;
using testing::InOutErrorOf;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

// Tables of cases drive the naming, loading and saving of a commentary, and single tests cover the
// failures. Cases that touch the disk work in a TempFolder of their own, comparing either the
// bytes in the file or the text handed back. In memory a line ends in a bare newline, while a
// saved file has CR LF. Loading answers nullopt for what it cannot open and throws
// CommentaryTooLarge past its limit; a failed save is reported as an error with a code and a text.
constexpr CodePage kWestern = CodePage::Windows1252;

// GoogleTest finds PrintTo by argument-dependent lookup and then prints the case's name instead of
// its raw bytes, some of which are not valid UTF-8.
struct NameCase {
    const char* name;
    std::string model;
    std::string commentary;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class CommentaryNameOf : public ::testing::TestWithParam<NameCase> {};

TEST_P(CommentaryNameOf, DropsFourCharactersAndAddsTxt) {
    EXPECT_EQ(CommentaryName(GetParam().model), GetParam().commentary);
}

// The four dropped characters are counted in letters, not bytes: "Кольцо5" loses "ьцо5" and leaves
// "Кол". Bytes that are not valid UTF-8 count one each, so "ab" and four E4 bytes give "ab.txt".
// The cut is made whether or not there is an extension, so "Ring5" becomes "R.txt". A name shorter
// than four characters stays whole, while one of exactly four is used up.
INSTANTIATE_TEST_SUITE_P(
    Names, CommentaryNameOf,
    ::testing::Values(NameCase{"Utf8Extension", "x.vär", "x.txt"},
                      NameCase{"Utf8WithoutExtension", "/m/Кольцо5", "/m/Кол.txt"},
                      NameCase{"Utf8Path", "/Модели/кольцо.var", "/Модели/кольцо.txt"},
                      NameCase{"FourBytesNotUtf8", "ab\xE4\xE4\xE4\xE4", "ab.txt"},
                      NameCase{"EightBitExtension", "x.v\xE4r", "x.txt"},
                      NameCase{"WithExtension", "C:\\Models\\Ring.var", "C:\\Models\\Ring.txt"},
                      NameCase{"WithoutExtension", "C:\\Models\\Ring5", "C:\\Models\\R.txt"},
                      NameCase{"BuilderName", "ThetraSpiral", "ThetraSp.txt"},
                      NameCase{"UnixPath", "/home/u/models/ring.var", "/home/u/models/ring.txt"},
                      NameCase{"ExactlyFour", "abcd", ".txt"}, NameCase{"Three", "abc", "abc.txt"},
                      NameCase{"One", "a", "a.txt"}, NameCase{"Empty", "", ".txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// The field file holds the bytes on disk and text what the program holds, so the same struct
// serves loading (file to text) and saving (text to file).
struct TextCase {
    const char* name;
    std::string file;
    std::string text;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class CommentaryText : public ::testing::TestWithParam<TextCase> {
  protected:
    TempFolder folder_;
};

class LoadedCommentary : public CommentaryText {};

TEST_P(LoadedCommentary, HasEveryKindOfLineEndAsNewline) {
    WriteWholeFile(folder_.File("m.txt"), GetParam().file);
    EXPECT_EQ(LoadCommentary(folder_.File("m.txt"), kWestern), GetParam().text);
}

// A CR directly followed by LF is one line end, any other CR or LF is one by itself: "a\r\r\nb" is
// a lone CR and then a pair, hence two newlines. EightBitBytes is not valid UTF-8 and so is read
// through the code page. The explicit lengths keep the zero byte, at which a plain literal would
// end; é, t, é, zero and ÿ take 2+1+2+1+2 = 8 bytes as UTF-8. The Utf8 case stays as it is
// although the same code page is passed.
INSTANTIATE_TEST_SUITE_P(Files, LoadedCommentary,
                         ::testing::Values(TextCase{"Empty", "", ""},
                                           TextCase{"OneLine", "No Comment", "No Comment"},
                                           TextCase{"CrLf", "first\r\nsecond", "first\nsecond"},
                                           TextCase{"LoneCr", "first\rsecond", "first\nsecond"},
                                           TextCase{"LoneLf", "first\nsecond", "first\nsecond"},
                                           TextCase{"TrailingLineEnd", "first\r\n", "first\n"},
                                           TextCase{"EmptyLines", "a\r\n\r\nb", "a\n\nb"},
                                           TextCase{"LfThenCrIsTwoLineEnds", "a\n\rb", "a\n\nb"},
                                           TextCase{"CrBeforeCrLf", "a\r\r\nb", "a\n\nb"},
                                           TextCase{"Mixed", "a\rb\nc\r\nd", "a\nb\nc\nd"},
                                           TextCase{"EightBitBytes",
                                                    std::string("\xE9t\xE9\x00\xFF", 5),
                                                    std::string("ét\u00e9\0ÿ", 8)},
                                           TextCase{"Utf8", "ét\u00e9\r\n€", "ét\u00e9\n€"}),
                         [](const auto& info) { return std::string(info.param.name); });

class SavedCommentary : public CommentaryText {};

TEST_P(SavedCommentary, HasCrLfBetweenLinesAndNoneAdded) {
    SaveCommentary(folder_.File("m.txt"), GetParam().text, kWestern);
    EXPECT_EQ(ReadWholeFile(folder_.File("m.txt")), GetParam().file);
}

// The round trip holds for text whose lines end in a bare newline; a CR in the text would come
// back as a newline.
TEST_P(SavedCommentary, LoadsBackAsTheSameText) {
    SaveCommentary(folder_.File("m.txt"), GetParam().text, kWestern);
    EXPECT_EQ(LoadCommentary(folder_.File("m.txt"), kWestern), GetParam().text);
}

// NewFilesAreUtf8 passes the Western code page too, yet é is written as two bytes: 2 for é, 2 for
// CR LF, 1 for the zero byte and 2 for ÿ make 7.
INSTANTIATE_TEST_SUITE_P(Texts, SavedCommentary,
                         ::testing::Values(TextCase{"Empty", "", ""},
                                           TextCase{"OneLine", "No Comment", "No Comment"},
                                           TextCase{"TwoLines", "first\r\nsecond", "first\nsecond"},
                                           TextCase{"TrailingNewline", "first\r\n", "first\n"},
                                           TextCase{"EmptyLines", "\r\na\r\n\r\nb", "\na\n\nb"},
                                           TextCase{"NewFilesAreUtf8", std::string("é\r\n\0ÿ", 7),
                                                    std::string("é\n\0ÿ", 6)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Commentary, SavingTextWithCrLfDoesNotDoubleTheLineEnds) {
    TempFolder folder;
    SaveCommentary(folder.File("m.txt"), "a\r\nb\rc", kWestern);
    EXPECT_EQ(ReadWholeFile(folder.File("m.txt")), "a\r\nb\r\nc");
}

// Nullopt is kept apart from an empty commentary, which loads as an empty string. The three names
// are a missing file, a file in a missing folder and a folder.
TEST(Commentary, AFileThatCannotBeOpenedGivesNothing) {
    TempFolder folder;
    fs::create_directory(folder.path() / "folder.txt");
    EXPECT_EQ(LoadCommentary(folder.File("missing.txt"), kWestern), std::nullopt);
    EXPECT_EQ(LoadCommentary(folder.File("nowhere/m.txt"), kWestern), std::nullopt);
    EXPECT_EQ(LoadCommentary(folder.File("folder.txt"), kWestern), std::nullopt);
}

// An ordinary open of a pipe for reading waits until somebody opens it for writing, which nobody
// does here. The load runs in a child so that a wait does not hold up the test process itself.
TEST(Commentary, APipeGivesNothingWithoutWaiting) {
    TempFolder folder;
    const std::string pipe = folder.File("m.txt");
    // Without the pipe the load would give nullopt for a missing file, and the test would pass
    // without having tried one.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    EXPECT_EQ(testing::RunInChild(
                  [&] {
                      return LoadCommentary(pipe, kWestern) ? std::string("the pipe was read")
                                                            : std::string();
                  },
                  20),
              "");
}

TEST(Commentary, AFileOverTheLimitIsRefusedNamingIt) {
    TempFolder folder;
    WriteWholeFile(folder.File("m.txt"), std::string(1001, 'x'));
    try {
        LoadCommentary(folder.File("m.txt"), kWestern, 1000);
        // Reaching this line means that nothing was thrown; without it a load that ignores the
        // limit would pass unnoticed.
        FAIL() << "loaded";
    } catch (const CommentaryTooLarge& error) {
        EXPECT_NE(std::string(error.what()).find(folder.File("m.txt")), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("1000 bytes"), std::string::npos);
    }
    // The limit is inclusive: the same 1001 bytes that 1000 refuses are accepted at 1001.
    EXPECT_EQ(LoadCommentary(folder.File("m.txt"), kWestern, 1001), std::string(1001, 'x'));
}

// Reading stops one byte after the limit: an endless device is refused too.
TEST(Commentary, AnEndlessDeviceIsRefusedAfterTheLimit) {
    TempFolder folder;
    // The device reports no useful size in advance, so only counting the bytes while reading can
    // stop the load, here past 16 << 20 = 16777216.
    std::filesystem::create_symlink("/dev/zero", folder.path() / "m.txt");
    EXPECT_EQ(testing::RunInChild(
                  [&] {
                      try {
                          LoadCommentary(folder.File("m.txt"), kWestern, 16 << 20);
                      } catch (const CommentaryTooLarge&) {
                          return std::string();
                      }
                      return std::string("loaded");
                  },
                  60),
              "");
}

TEST(Commentary, SavingReplacesALongerText) {
    TempFolder folder;
    WriteWholeFile(folder.File("m.txt"), "a much longer commentary\r\nof two lines");
    SaveCommentary(folder.File("m.txt"), "short", kWestern);
    EXPECT_EQ(ReadWholeFile(folder.File("m.txt")), "short");
}

struct SaveFailure {
    const char* name;
    const char* relativePath;
    int code;
    const char* text;
    friend void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }
};

class UnsavableCommentary : public ::testing::TestWithParam<SaveFailure> {};

TEST_P(UnsavableCommentary, IsReportedAndWritesNothing) {
    TempFolder folder;
    fs::create_directory(folder.path() / "folder.txt");
    // The listing is taken after folder.txt is made, so that any difference later comes from the
    // failed save, a leftover temporary file included.
    const auto before = testing::FolderEntries(folder.path());

    EXPECT_EQ(InOutErrorOf(
                  [&] { SaveCommentary(folder.File(GetParam().relativePath), "text", kWestern); }),
              std::make_pair(GetParam().code, std::string(GetParam().text)));
    EXPECT_EQ(testing::FolderEntries(folder.path()), before);
    // The listing compared above does not show by itself whether something was written inside the
    // folder that stands in the way.
    EXPECT_TRUE(fs::is_empty(folder.path() / "folder.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavableCommentary,
    ::testing::Values(SaveFailure{"MissingFolder", "nowhere/m.txt", 3, "Invalid filename"},
                      SaveFailure{"FolderInTheWay", "folder.txt", 5, "File access denied"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrel
