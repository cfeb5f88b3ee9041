// SPDX-License-Identifier: GPL-3.0-or-later
// The start file that names the last model.

#include "files/StartFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "FileTestSupport.h"
#include "model/Global.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;
using testing::InOutErrorOf;
using testing::ReadWholeFile;
using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::WriteWholeFile;

// The configuration folder and the home folder point into a temporary folder,
// and the start file is bound as start-up binds it.
class StartFileTest : public ::testing::Test {
  protected:
    // SetUp runs after the fixture's members are built, so DefaultStartFilePath() already sees the
    // temporary folders. The path is bound after the reset, so that the reset cannot undo it.
    void SetUp() override {
        ResetGlobalState();
        StartFile = DefaultStartFilePath();
    }
    // StartFile is global: left bound, it would carry a path into this test's temporary folder
    // over to the next test in the process.
    void TearDown() override { StartFile.clear(); }

    // Spelled out here instead of asking DefaultStartFilePath(), so that the tests have an
    // expectation of their own to compare with.
    fs::path StartFilePath() const { return config_.path() / "quendrel" / "Start.vary"; }
    // Makes the folder first, because the fixture leaves it missing; some tests depend on that.
    void WriteStart(const std::string& bytes) const {
        fs::create_directories(StartFilePath().parent_path());
        WriteWholeFile(StartFilePath(), bytes);
    }

    // Order matters: the folders are declared before the environment guards that take their paths,
    // so they are built first and destroyed last.
    TempFolder config_;
    TempFolder home_;
    ScopedEnvironment configHome_{"XDG_CONFIG_HOME", config_.path().c_str()};
    ScopedEnvironment homeFolder_{"HOME", home_.path().c_str()};
};

TEST_F(StartFileTest, LivesInTheUsersConfigurationFolder) {
    EXPECT_EQ(DefaultStartFilePath(), StartFilePath().string());
}

TEST_F(StartFileTest, WithoutAnAbsoluteConfigurationFolderLivesUnderHome) {
    const std::string expected = (home_.path() / ".config" / "quendrel" / "Start.vary").string();
    {
        // A null value stands for a variable that is not set at all. This block and the next two
        // cover the ways the variable can fail to name an absolute folder: absent, empty and
        // relative. Each guard ends with its block, before the next value is set.
        ScopedEnvironment unset("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(DefaultStartFilePath(), expected);
    }
    {
        ScopedEnvironment empty("XDG_CONFIG_HOME", "");
        EXPECT_EQ(DefaultStartFilePath(), expected);
    }
    {
        ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(DefaultStartFilePath(), expected);
    }
}

TEST_F(StartFileTest, AMissingStartFileGivesNothing) {
    // No value at all, as opposed to the empty string that an existing but empty file gives.
    EXPECT_EQ(ReadStartFileLine(), std::nullopt);
}

TEST_F(StartFileTest, AnUnboundStartFileGivesNothing) {
    StartFile.clear();
    EXPECT_EQ(ReadStartFileLine(), std::nullopt);
}

TEST_F(StartFileTest, AFolderInItsPlaceGivesNothing) {
    // Makes Start.vary itself a folder. On Linux a folder can be opened for reading and fails only
    // when read, so a successful open proves nothing.
    fs::create_directories(StartFilePath());
    EXPECT_EQ(ReadStartFileLine(), std::nullopt);
}

TEST_F(StartFileTest, APipeInItsPlaceGivesNothingWithoutWaiting) {
    fs::create_directories(StartFilePath().parent_path());
    // Opening a pipe for reading normally waits for a writer, and none comes here. The read
    // therefore runs in a child process, where a wait cannot hang the test program itself.
    ASSERT_EQ(mkfifo(StartFilePath().c_str(), 0666), 0);
    EXPECT_EQ(
        testing::RunInChild(
            [] { return ReadStartFileLine() ? std::string("the pipe was read") : std::string(); },
            20),
        "");
}

struct LineCase {
    const char* name;
    std::string content;
    std::string line;
    // GoogleTest finds this by argument lookup and names the case in its messages instead of
    // dumping the object's bytes.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class StartFileLine : public StartFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(StartFileLine, IsEverythingUpToTheFirstLineEnd) {
    WriteStart(GetParam().content);
    // An optional without a value equals no string, not even "", so the Empty case also proves
    // that the file was read.
    EXPECT_EQ(ReadStartFileLine(), GetParam().line);
}

// The line stops at the first carriage return or line feed, whichever comes first:
// "\n/b/second.var" gives "", not the second name. Nothing is trimmed or converted; \xE9\xFF is
// not valid UTF-8 and still has to come back unchanged. The case names become test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Contents, StartFileLine,
    ::testing::Values(LineCase{"Empty", "", ""},
                      LineCase{"OneLineWithoutLineEnd", "/models/ring.var", "/models/ring.var"},
                      LineCase{"OneLineWithLineEnd", "/models/ring.var\r\n", "/models/ring.var"},
                      LineCase{"SeveralLines", "/a/first.var\r\n/b/second.var\r\n", "/a/first.var"},
                      LineCase{"LineFeedOnly", "/a/first.var\n/b/second.var", "/a/first.var"},
                      LineCase{"CarriageReturnOnly", "/a/first.var\r/b/second.var", "/a/first.var"},
                      LineCase{"EmptyFirstLine", "\n/b/second.var", ""},
                      LineCase{"SpacesKept", "  /a/with space.var  ", "  /a/with space.var  "},
                      LineCase{"EightBitBytes", "/m\xE9\xFF/r.var", "/m\xE9\xFF/r.var"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartFileTest, CreatingItEmptyCreatesItsFolderToo) {
    // Without this check the test could pass on a folder that was there already.
    ASSERT_FALSE(fs::exists(StartFilePath().parent_path()));

    CreateEmptyStartFile();

    EXPECT_TRUE(fs::is_regular_file(StartFilePath()));
    EXPECT_EQ(fs::file_size(StartFilePath()), 0u);
    // The file now exists with no bytes, so reading gives an empty line where a missing file would
    // give no value.
    EXPECT_EQ(ReadStartFileLine(), "");
}

TEST_F(StartFileTest, WritingRecordsTheCurrentNameWithoutLineEnd) {
    // WriteStartFile() takes no argument: the global FileName is its input, and StartFileName
    // receives a copy.
    FileName = "/home/user/models/ring.var";

    WriteStartFile();

    EXPECT_EQ(StartFileName, "/home/user/models/ring.var");
    EXPECT_EQ(ReadWholeFile(StartFilePath()), "/home/user/models/ring.var");
    EXPECT_EQ(ReadStartFileLine(), "/home/user/models/ring.var");
}

TEST_F(StartFileTest, WritingReplacesALongerPreviousName) {
    // 47 bytes are replaced by 6. Overwriting without cutting the file short would leave 41 old
    // bytes after the new name.
    WriteStart("/a/very/long/previous/name/of/a/model.var\r\nmore");
    FileName = "/b.var";

    WriteStartFile();

    EXPECT_EQ(ReadWholeFile(StartFilePath()), "/b.var");
}

TEST_F(StartFileTest, WritingPassesEightBitNamesThroughUnchanged) {
    FileName = std::string("/mod\xE8les/\xC0\x01.var");

    WriteStartFile();

    EXPECT_EQ(ReadWholeFile(StartFilePath()), FileName);
}

TEST_F(StartFileTest, WritingAnEmptyNameEmptiesTheFile) {
    WriteStart("/old.var");
    // Both the file and StartFileName start out filled, so that emptying each of them is visible.
    StartFileName = "/old.var";
    FileName.clear();

    WriteStartFile();

    EXPECT_EQ(StartFileName, "");
    EXPECT_EQ(ReadWholeFile(StartFilePath()), "");
}

TEST_F(StartFileTest, WritingRecreatesAMissingFolder) {
    FileName = "/m.var";

    WriteStartFile();

    EXPECT_EQ(ReadWholeFile(StartFilePath()), "/m.var");
}

TEST_F(StartFileTest, AFailedWriteIsReportedAfterTheNameWasTakenOver) {
    fs::create_directories(StartFilePath());  // a folder where the file should be
    FileName = "/chosen.var";

    EXPECT_EQ(InOutErrorOf([] { WriteStartFile(); }),
              std::make_pair(5, std::string("File access denied")));
    // The name is taken over before the write is tried, so it stays the chosen one although
    // nothing was recorded on disk.
    EXPECT_EQ(StartFileName, "/chosen.var");
    EXPECT_TRUE(fs::is_directory(StartFilePath()));
}

TEST_F(StartFileTest, AFailedWriteKeepsThePreviousName) {
    WriteStart("/previous.var");
    FileName = std::string(5000, 'x');
    std::pair<int, std::string> error;
    {
        // The limit covers only the write: 5000 bytes cannot fit into 100. It ends before the
        // checks, so that it does not hamper anything they write.
        testing::ScopedFileSizeLimit limit(100);
        error = InOutErrorOf([] { WriteStartFile(); });
    }

    EXPECT_EQ(error, std::make_pair(101, std::string("Disk full")));
    // Cutting the file short before writing would already have lost this name. The folder listing
    // below also rules out a leftover partial file.
    EXPECT_EQ(ReadWholeFile(StartFilePath()), "/previous.var");
    EXPECT_EQ(testing::FolderEntries(StartFilePath().parent_path()),
              std::vector<std::string>{"Start.vary"});
}

}  // namespace
}  // namespace quendrel
