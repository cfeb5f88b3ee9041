// SPDX-License-Identifier: GPL-3.0-or-later
// The exports for other programs: exact numbers, the listing CSV, the energy
// CSV, trajectory frames and the file that grows while a run records.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "files/EnergyCsv.h"
#include "files/ExactNumber.h"
#include "files/FileTestSupport.h"
#include "files/GrowingFile.h"
#include "files/ListingExport.h"
#include "files/TemporaryFile.h"
#include "files/TrajectoryFile.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

using testing::TempFolder;

// The value a text reads as by the C library's reader in the "C" locale,
// which rounds correctly (denormals too).
Extended ReadBack(const std::string& text) {
    // The reader stops at the first character it cannot use, so comparing end with the end of the
    // text catches a decimal comma or stray characters that would otherwise give a shortened
    // number.
    char* end = nullptr;
    const Extended value = std::strtold(text.c_str(), &end);
    EXPECT_EQ(end, text.c_str() + text.size()) << "unread rest of '" << text << "'";
    return value;
}

// Compares bits because == takes 0.0 and -0.0 for equal. An x87 extended value fills ten bytes;
// the rest of its storage is padding with no defined content and must stay out of the comparison.
bool SameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// A separator at the very end adds no empty part: "a\nb\n" gives two parts, so the line counts
// below need no allowance for the final newline. For the same reason an empty last field would not
// be counted. Quotes are not understood, so a quoted field with a comma comes apart.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

// --- Exact numbers ------------------------------------------------------------------

class ExactNumbers : public ::testing::TestWithParam<Extended> {};

TEST_P(ExactNumbers, ReadBackToTheSameExtendedValue) {
    const std::string text = ExactNumber(GetParam());
    EXPECT_TRUE(SameBits(ReadBack(text), GetParam())) << text;
    // A comma inside a number would split it into two fields of the CSV rows.
    EXPECT_EQ(text.find(','), std::string::npos);
}

// The values sit where a conversion loses something: the sign of zero, fractions without an exact
// binary form, the largest, the smallest normal and the smallest denormal value, and the neighbour
// of 1, which differs in the last bit alone.
INSTANTIATE_TEST_SUITE_P(Values, ExactNumbers,
                         ::testing::Values(0.0L, -0.0L, 1.0L / 3, -2.0L / 3, 0.1L, 1e-4000L,
                                           LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, 12345.678901234567L,
                                           std::nextafter(1.0L, 2.0L), 3.1415926535897932385L));

// A 64-bit significand needs up to 21 significant digits to read back unchanged. Zeros at the end
// are dropped, and a whole number such as -2 has no point at all.
TEST(ExactNumber, KeepsTwentyOneSignificantDigitsAndAPoint) {
    EXPECT_EQ(ExactNumber(1.0L / 3), "0.333333333333333333342");
    EXPECT_EQ(ExactNumber(0.5L), "0.5");
    EXPECT_EQ(ExactNumber(-2), "-2");
}

// --- Listing -------------------------------------------------------------------------

class ListingExport : public ::testing::Test {
  protected:
    // The present slots 2, 5 and 58 leave gaps, so a row number cannot pass for a slot number.
    // Slot 3 has a position but is not marked present, and must stay out of the exports.
    void SetUp() override {
        ResetGlobalState();
        TaonCount = 60;
        Place(2, 1.0L / 3, -0.25L, 1e-30L, 0.1L, -7, 1e300L);
        Place(5, -1, 2, 3, 0, 0, 0.7L);
        Place(58, 10, 20, 30, 4, 5, 6);
        PosX[3] = 99;  // absent
    }

    static void Place(int i, Extended x, Extended y, Extended z, Extended u, Extended v,
                      Extended w) {
        IsGravon[i] = 1;
        PosX[i] = x, PosY[i] = y, PosZ[i] = z;
        VelX[i] = u, VelY[i] = v, VelZ[i] = w;
    }
};

// Four lines are the header and three points, which shows that slot 3 is skipped. A row is the
// slot, the held mark and six numbers; with a moving range up to 56, slot 58 is marked 1 and the
// others 0.
TEST_F(ListingExport, HasOneRowPerPresentPointThatReadsBackExactly) {
    const std::vector<std::string> lines = Split(ListingCsv(56), '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0] + "\n", kListingHeader);
    const int slots[] = {2, 5, 58};
    for (int row = 0; row < 3; ++row) {
        const std::vector<std::string> fields = Split(lines[row + 1], ',');
        ASSERT_EQ(fields.size(), 8u) << lines[row + 1];
        const int i = slots[row];
        EXPECT_EQ(fields[0], std::to_string(i));
        EXPECT_EQ(fields[1], i > 56 ? "1" : "0");
        const Extended values[] = {PosX[i], PosY[i], PosZ[i], VelX[i], VelY[i], VelZ[i]};
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(SameBits(ReadBack(fields[k + 2]), values[k])) << fields[k + 2];
    }
}

// With the range ending at 4, slot 5 turns from moving to held: the mark follows the argument and
// not a fixed slot.
TEST_F(ListingExport, MarksTheSlotsAboveTheMovingRangeAsHeld) {
    const std::vector<std::string> lines = Split(ListingCsv(4), '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(0, 4), "2,0,");
    EXPECT_EQ(lines[2].substr(0, 4), "5,1,");
}

TEST_F(ListingExport, WritesTheFileWhole) {
    TempFolder folder;
    ExportListing(folder.File("points.csv"), 56);
    EXPECT_EQ(testing::ReadWholeFile(folder.File("points.csv")), ListingCsv(56));
}

// --- Energy rows ---------------------------------------------------------------------

TEST(EnergyCsv, WritesStepAndTheFiveFiguresExactly) {
    // The initialisers follow the order step, kinetic, potential, total, removed, added. Thirds
    // make a lost digit show in the comparison.
    const EnergyRow row{12, 1.0L / 3, -2.5L, 1.0L / 3 - 2.5L, 1e-20L, 0};
    const std::string text = EnergyCsv({row, row});
    const std::vector<std::string> lines = Split(text, '\n');
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0] + "\n", kEnergyHeader);
    const std::vector<std::string> fields = Split(lines[1], ',');
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0], "12");
    const Extended values[] = {row.kinetic, row.potential, row.total, row.removed, row.added};
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(SameBits(ReadBack(fields[k + 1]), values[k])) << fields[k + 1];
}

// The energy window's rows end with the event; a name with a comma or a quote
// is quoted, and the batch runner's rows keep their six columns.
TEST(EnergyCsv, TheWindowsRowsEndWithTheEventQuotedWhereNeeded) {
    EnergyRow plain{3, 1, -2, -1, 0, 0};
    EnergyRow opened = plain;
    opened.event = "Open";
    EnergyRow odd = plain;
    odd.event = "a,\"b\"";
    const std::vector<std::string> lines = Split(EnergyCsvWithEvents({opened, plain, odd}), '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0] + "\n", kEnergyEventsHeader);
    // EnergyCsvRow ends with a newline, which is cut off before the event is appended. A row
    // without an event still gets the comma, so that the column is there in each row.
    EXPECT_EQ(lines[1], EnergyCsvRow(plain).substr(0, EnergyCsvRow(plain).size() - 1) + ",Open");
    EXPECT_EQ(lines[2], EnergyCsvRow(plain).substr(0, EnergyCsvRow(plain).size() - 1) + ",");
    // The event a,"b" is wrapped in quotes and its own quotes are doubled, giving "a,""b""". The
    // search for a comma followed by a quote finds where that field starts, as splitting at commas
    // would break it.
    EXPECT_EQ(lines[3].substr(lines[3].find(",\"")), ",\"a,\"\"b\"\"\"");
    EXPECT_EQ(Split(EnergyCsv({opened}), '\n')[1].find("Open"), std::string::npos);
}

// --- Trajectory frames ---------------------------------------------------------------

TEST_F(ListingExport, TrajectoryFrameNamesItsStepAndPropertiesAndListsThePresentPoints) {
    // Five lines are the point count, the property line and one line for each of the three points.
    const std::vector<std::string> lines = Split(TrajectoryFrame(1234, 56), '\n');
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1],
              "Properties=species:S:1:pos:R:3:vel:R:3:slot:I:1:held:L:1 step=1234 pbc=\"F F F\"");
    const std::vector<std::string> last = Split(lines[4], ' ');
    // Nine fields are the species, three positions, three velocities, the slot at index 7 and the
    // held mark at index 8. Slot 58 lies above 56 and so reads T.
    ASSERT_EQ(last.size(), 9u);
    EXPECT_EQ(last[0], "X");
    EXPECT_EQ(last[7], "58");
    EXPECT_EQ(last[8], "T");
    EXPECT_EQ(Split(lines[2], ' ')[8], "F");
    EXPECT_TRUE(SameBits(ReadBack(Split(lines[2], ' ')[1]), 1.0L / 3));
}

// Steps 0 to 12 with an interval of 5 keep 0, 5 and 10; step 0 counts, and finishing adds no frame
// for step 12. The points do not move in between, so the expected frames can be built afterwards.
TEST_F(ListingExport, TrajectoryFileKeepsEveryNthStep) {
    TempFolder folder;
    TrajectoryFile file(folder.File("run.xyz"), 5);
    for (int step = 0; step <= 12; ++step)
        file.Record(step, 56);
    file.Finish();
    const std::string text = testing::ReadWholeFile(folder.File("run.xyz"));
    EXPECT_EQ(text, TrajectoryFrame(0, 56) + TrajectoryFrame(5, 56) + TrajectoryFrame(10, 56));
}

// --- The growing file ----------------------------------------------------------------

class GrowingFileTest : public ::testing::Test {
  protected:
    // The folder must be declared before the name, because members are initialised in the order of
    // declaration and the name is made from the folder.
    TempFolder folder;
    std::string name = folder.File("run.xyz");
};

// Until Finish is called, a reader of the final name sees the previous recording whole. Afterwards
// the single entry shows that the temporary name is gone.
TEST_F(GrowingFileTest, GrowsUnderATemporaryNameAndTakesItsNameWhenFinished) {
    testing::WriteWholeFile(name, "the previous recording");
    GrowingFile file(name);
    file.Append("first ");
    file.Append("second");
    EXPECT_EQ(testing::ReadWholeFile(name), "the previous recording");
    EXPECT_EQ(file.TemporaryName(), name + PartFileSuffix());
    EXPECT_EQ(testing::ReadWholeFile(file.TemporaryName()), "first second");
    file.Finish();
    EXPECT_EQ(testing::ReadWholeFile(name), "first second");
    EXPECT_EQ(testing::FolderEntries(folder.path()), std::vector<std::string>{"run.xyz"});
}

// The inner block destroys the file without Finish, and the destructor has to remove the temporary
// file.
TEST_F(GrowingFileTest, AnUnfinishedFileLeavesNothingBehind) {
    {
        GrowingFile file(name);
        file.Append("half a frame");
    }
    EXPECT_TRUE(testing::FolderEntries(folder.path()).empty());
}

TEST_F(GrowingFileTest, AFullDiskStopsItWithOneErrorAndRemovesTheRest) {
    GrowingFile file(name);
    // The first 60 bytes fit under the limit of 100 and the next 60 would reach 120. The failed
    // append also discards what was already written. The limit is declared after the file and is
    // therefore lifted before the file is destroyed.
    testing::ScopedFileSizeLimit limit(100);
    file.Append(std::string(60, 'a'));
    const auto [code, text] = testing::InOutErrorOf([&file] { file.Append(std::string(60, 'b')); });
    EXPECT_NE(code, -1) << text;
    EXPECT_FALSE(file.open());
    EXPECT_TRUE(testing::FolderEntries(folder.path()).empty());
}

// The temporary name of a recording of process pid on this host.
std::string PartNameOf(const std::string& name, pid_t pid) {
    std::string suffix = PartFileSuffix();
    const std::string own = std::string("-").append(std::to_string(getpid())).append(".part");
    const std::string other = std::string("-").append(std::to_string(pid)).append(".part");
    // Searching from the end replaces the process number in the ending and leaves alone the same
    // digits earlier in the suffix. If the ending is not found, replace throws out_of_range.
    suffix.replace(suffix.rfind(own), own.size(), other);
    return name + suffix;
}

pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // An ended child keeps its entry in the process table until its parent waits for it, and would
    // still look like an existing process. Waiting makes the number that of a process that is
    // really gone.
    waitpid(child, nullptr, 0);
    return child;
}

// A killed run leaves its temporary file; the next recording in the folder
// clears it, but not that of a run still going, nor anybody else's ".part".
TEST_F(GrowingFileTest, ClearsTheTemporaryFilesOfRecordingsWhoseProcessEnded) {
    const std::vector<std::string> kept = {
        PartNameOf("old.xyz", getppid()),  // a process that still runs
        "download.part",                   // not a recording
        "old.csv.quendrel-elsewhere-" + std::to_string(EndedProcess()) + ".part"};
    // Each of these fails one condition for removal: the first one's process is alive, the second
    // lacks the recording's ending, and the third has an ended process number but another host's
    // name.
    for (const std::string& entry : kept)
        testing::WriteWholeFile(folder.path() / entry, "x");
    // Neither name is that of the new recording, so the clearing has to go by the ending and not
    // by the file's own name.
    testing::WriteWholeFile(PartNameOf(folder.File("old.xyz"), EndedProcess()), "half");
    testing::WriteWholeFile(PartNameOf(folder.File("energy.csv"), EndedProcess()), "half");

    GrowingFile file(name);
    file.Finish();

    std::vector<std::string> expected = kept;
    expected.push_back("run.xyz");
    // The vectors are compared position by position, so the expected names are put in order first.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(testing::FolderEntries(folder.path()), expected);
}

// A name that fits the system's limit but leaves no room for the temporary
// ending is written under its own name.
TEST_F(GrowingFileTest, ANameWithoutRoomForTheTemporaryEndingIsWrittenInPlace) {
    const long limit = pathconf(folder.path().c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when there is no limit or the call fails; limit - 4 would then become a
    // huge length for the string.
    ASSERT_GT(limit, 10);
    // The name is exactly as long as the system allows: with a limit of 255, 251 letters and
    // ".xyz". Any ending added to it would be too long.
    const std::string longName = folder.File(std::string(limit - 4, 'n') + ".xyz");
    GrowingFile file(longName);
    file.Append("frame");
    file.Finish();
    EXPECT_EQ(testing::ReadWholeFile(longName), "frame");
    EXPECT_EQ(testing::FolderEntries(folder.path()).size(), 1u);
    // One character over the limit, the name cannot be used even without an ending, and the
    // constructor reports it.
    const auto [code, text] = testing::InOutErrorOf(
        [&] { GrowingFile tooLong(folder.File(std::string(limit + 1, 'n'))); });
    EXPECT_EQ(text, "Invalid filename");
}

// The error comes from the constructor, before anything is appended, so a recording with a bad
// folder fails at its start.
TEST_F(GrowingFileTest, AMissingFolderIsAnInvalidName) {
    const auto [code, text] =
        testing::InOutErrorOf([this] { GrowingFile file(folder.File("none/run.xyz")); });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(text, "Invalid filename");
}

}  // namespace
}  // namespace quendrel
