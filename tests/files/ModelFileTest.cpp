// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing model files.

#include "files/ModelFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "FileTestSupport.h"
#include "model/Global.h"
#include "session/Session.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FolderEntries;
using testing::InOutErrorOf;
using testing::PermissionsOf;
using testing::ReadWholeFile;
using testing::RunUnprivileged;
using testing::TempFolder;
using testing::WriteWholeFile;

// Checks that model files are read and written whole or refused with the right error, and that a
// refusal leaves both the record and the disk as they were. Data moves in two steps: ReadModelFile
// and WriteModelFile carry bytes between a file and the global ModelRecord, and UnpackModelRecord
// and PackModelRecord carry them between ModelRecord and the model variables.
// session::OpenModelFile goes from the file to the variables in one call. Because this state is
// global, the fixture resets it before each test, and cases that depend on permission bits or
// might hang run through the helpers that can fork a child.
const std::pair<int, std::string> kFileNotFound{2, "File not found"};
// Expected when the folder part of a path is missing or is no folder; a missing file in an
// existing folder gives code 2 instead.
const std::pair<int, std::string> kInvalidFilename{3, "Invalid filename"};
const std::pair<int, std::string> kTooManyOpenFiles{4, "Too many open files"};
const std::pair<int, std::string> kAccessDenied{5, "File access denied"};
const std::pair<int, std::string> kReadBeyondEnd{100, "Read beyond end of file"};
// Also expected when a write runs into the file size limit, not just when the device has no room.
const std::pair<int, std::string> kDiskFull{101, "Disk full"};

// Copies the record, so a result kept from before a call does not change with it.
std::string RecordAsString() {
    return {reinterpret_cast<const char*>(ModelRecord.data()), ModelRecord.size()};
}

// bytes must hold at least kModelRecordSize characters, as the copy takes exactly that many;
// further ones are ignored.
void SetRecord(const std::string& bytes) {
    std::copy(bytes.begin(), bytes.begin() + kModelRecordSize, ModelRecord.begin());
}

class ModelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGlobalState();
        // Set after the reset, so that the reset cannot overwrite it.
        TaonCount = 60;
    }
    TempFolder folder_;
};

// --- Reading --------------------------------------------------------------------

TEST_F(ModelFileTest, ReadsTheFirstRecordOfTheFile) {
    const std::string record = Bytes(kModelRecordSize, 3);
    WriteWholeFile(folder_.File("m.var"), record);

    ReadModelFile(folder_.File("m.var"));

    EXPECT_EQ(RecordAsString(), record);
}

TEST_F(ModelFileTest, ALongerFileIsAcceptedAndOnlyItsFirstRecordUsed) {
    // Two records and five bytes, 7573 in all, so the length is not even a multiple of the record
    // size.
    const std::string content = Bytes(2 * kModelRecordSize + 5, 11);
    WriteWholeFile(folder_.File("m.var"), content);

    ReadModelFile(folder_.File("m.var"));

    EXPECT_EQ(RecordAsString(), content.substr(0, kModelRecordSize));
}

class ShortModelFile : public ModelFileTest, public ::testing::WithParamInterface<std::size_t> {};

// The record is filled with other bytes than the file's, so a reader that copied the part it got
// before failing would be noticed.
TEST_P(ShortModelFile, FailsOnTheReadAndLeavesTheRecordUntouched) {
    WriteWholeFile(folder_.File("m.var"), Bytes(GetParam(), 5));
    const std::string before = Bytes(kModelRecordSize, 9);
    SetRecord(before);

    EXPECT_EQ(InOutErrorOf([&] { ReadModelFile(folder_.File("m.var")); }), kReadBeyondEnd);
    EXPECT_EQ(RecordAsString(), before);
}

// An empty file, a single byte, and 3783, one byte less than the 3784 of a record.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortModelFile, ::testing::Values(0, 1, 3783));

struct UnreadableCase {
    const char* name;
    const char* relativePath;
    std::pair<int, std::string> error;
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableModelFile : public ModelFileTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

// Each case names a path inside the small tree built here. CanOpenForReading must agree with the
// failing read, and the record must keep its earlier bytes.
TEST_P(UnreadableModelFile, IsReportedAndIsNoFileToOpenQuietly) {
    fs::create_directory(folder_.path() / "folder");
    WriteWholeFile(folder_.path() / "plain", "x");
    const std::string name = folder_.File(GetParam().relativePath);
    const std::string before = Bytes(kModelRecordSize, 1);
    SetRecord(before);

    EXPECT_EQ(InOutErrorOf([&] { ReadModelFile(name); }), GetParam().error);
    EXPECT_FALSE(CanOpenForReading(name));
    EXPECT_EQ(RecordAsString(), before);
}

// open gives ENOENT for a missing file and for a missing folder alike, yet the expected codes are
// 2 and 3, so the reader has to tell them apart. A folder can be opened for reading on Linux, so
// its refusal needs a check beyond a plain open.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableModelFile,
    ::testing::Values(UnreadableCase{"MissingFile", "missing.var", kFileNotFound},
                      UnreadableCase{"MissingFolder", "nowhere/m.var", kInvalidFilename},
                      UnreadableCase{"FileUsedAsFolder", "plain/m.var", kInvalidFilename},
                      UnreadableCase{"Folder", "folder", kAccessDenied}),
    [](const auto& info) { return std::string(info.param.name); });

// A pipe would make the read wait for a writer, maybe for ever; it is refused
// at once, as a socket is, with the error of a file that cannot be opened.
TEST_F(ModelFileTest, APipeOrASocketIsRefusedWithoutWaiting) {
    const std::string pipe = folder_.File("pipe.var");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string socket = folder_.File("socket.var");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the zeroed address keeps the path
    // terminated.
    socket.copy(address.sun_path, sizeof address.sun_path - 1);
    // bind creates the socket's entry in the folder; no listen is needed for the name to exist.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The child turns a read that waits for ever into a failure after 20 seconds. Its findings go
    // back as text, since a failed expectation inside the child would not reach this process.
    const std::string outcome = testing::RunInChild(
        [&] {
            for (const std::string& name : {pipe, socket}) {
                if (InOutErrorOf([&] { ReadModelFile(name); }) != kAccessDenied)
                    return name + " was not refused as a file that cannot be opened";
                if (CanOpenForReading(name))
                    return name + " passes the quiet probe";
            }
            return std::string();
        },
        20);
    ::close(listening);
    EXPECT_EQ(outcome, "");
}

// Refusing pipes and sockets must not refuse every special file: a character device delivers a
// full record. The record is set beforehand so that its zeros have to come from the read.
TEST_F(ModelFileTest, ACharacterDeviceIsRead) {
    SetRecord(Bytes(kModelRecordSize, 1));
    ReadModelFile("/dev/zero");
    EXPECT_EQ(RecordAsString(), std::string(kModelRecordSize, '\0'));
    EXPECT_TRUE(CanOpenForReading("/dev/zero"));
}

// An empty file passes the probe although reading it fails with code 100: the probe answers for
// opening, not for length.
TEST_F(ModelFileTest, TheQuietProbeFindsAReadableFile) {
    WriteWholeFile(folder_.File("m.var"), "");
    EXPECT_TRUE(CanOpenForReading(folder_.File("m.var")));
}

TEST_F(ModelFileTest, TooManyOpenFilesIsReported) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime needs free descriptors of its own to check the
    // error object it is thrown with, and reports a false fault without them.
    GTEST_SKIP() << "not meaningful under the sanitizers";
#endif
    // The file is written before the limit drops, because writing it needs a descriptor too.
    WriteWholeFile(folder_.File("m.var"), Bytes(kModelRecordSize, 0));
    // dup returns the lowest free descriptor, and RLIMIT_NOFILE is one above the highest number
    // allowed. With 0 to 4 in use dup gives 5, and a limit of 5 leaves nothing to open while the
    // used ones stay valid.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    testing::ScopedResourceLimit noMoreFiles(RLIMIT_NOFILE, static_cast<rlim_t>(lowestFree));

    EXPECT_EQ(InOutErrorOf([&] { ReadModelFile(folder_.File("m.var")); }), kTooManyOpenFiles);
}

// A read-only model is read: the file is opened for reading only. Each case
// first makes sure the file really refuses to be opened for writing.
TEST_F(ModelFileTest, AReadOnlyFileIsRead) {
    const std::string name = folder_.File("m.var");
    const std::string record = Bytes(kModelRecordSize, 4);
    std::string outcome = RunUnprivileged(folder_.path(), [&]() -> std::string {
        // Written inside the check, so that the file belongs to the user who then tries to open
        // it.
        WriteWholeFile(name, record);
        if (chmod(name.c_str(), 0444) != 0)
            return "chmod failed";
        // Success here means that permission bits do not bind this user, so the test would prove
        // nothing and is skipped.
        if (int fd = open(name.c_str(), O_RDWR); fd >= 0) {
            close(fd);
            return "SKIP: permission bits do not hold";
        }
        ReadModelFile(name);
        return RecordAsString() == record ? "" : "the record differs from the file";
    });
    EXPECT_UNPRIVILEGED_OK(outcome);
}

// Opening a running executable for writing fails with ETXTBSY, so reading it succeeds only if the
// reader asks for no write access. This covers a privileged user without a change of user.
TEST_F(ModelFileTest, TheRunningProgramIsReadThoughNoOneMayWriteIt) {
    // A running program refuses writers even to a privileged user.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    if (int fd = open(self.c_str(), O_RDWR); fd >= 0) {
        close(fd);
        GTEST_SKIP() << "this system lets a running program be opened for writing";
    }

    ReadModelFile(self);

    EXPECT_EQ(RecordAsString(), ReadWholeFile(self).substr(0, kModelRecordSize));
}

// --- Writing --------------------------------------------------------------------

TEST_F(ModelFileTest, WritesExactlyTheRecord) {
    const std::string record = Bytes(kModelRecordSize, 8);
    SetRecord(record);

    WriteModelFile(folder_.File("m.var"));

    EXPECT_EQ(ReadWholeFile(folder_.File("m.var")), record);
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"m.var"});
}

// The old file is three records long, so overwriting it without cutting the rest would leave 11352
// bytes instead of 3784.
TEST_F(ModelFileTest, ReplacesALongerFileWhole) {
    WriteWholeFile(folder_.File("m.var"), Bytes(3 * kModelRecordSize, 1));
    const std::string record = Bytes(kModelRecordSize, 2);
    SetRecord(record);

    WriteModelFile(folder_.File("m.var"));

    EXPECT_EQ(ReadWholeFile(folder_.File("m.var")), record);
}

TEST_F(ModelFileTest, ANewFileGetsTheUsualPermissions) {
    // A new file asks for 0666, and the mask 027 leaves 0640. The mask belongs to the whole
    // process, so it is put back before anything else is checked.
    const mode_t saved = umask(027);
    WriteModelFile(folder_.File("m.var"));
    umask(saved);

    EXPECT_EQ(PermissionsOf(folder_.File("m.var")), 0640u);
}

TEST_F(ModelFileTest, AReplacedFileKeepsItsPermissions) {
    WriteWholeFile(folder_.File("m.var"), "old");
    // 0604 is not what a usual mask gives a new file (022 gives 0644), so finding it afterwards
    // shows that it was carried over.
    ASSERT_EQ(chmod(folder_.File("m.var").c_str(), 0604), 0);

    WriteModelFile(folder_.File("m.var"));

    EXPECT_EQ(PermissionsOf(folder_.File("m.var")), 0604u);
    EXPECT_EQ(ReadWholeFile(folder_.File("m.var")).size(), kModelRecordSize);
}

// The chain is link.var to hop to real/m.var, each target relative to the folder of its link. Both
// links must survive, so the replacement has to happen at the end of the chain, and no temporary
// file may stay there.
TEST_F(ModelFileTest, ASymbolicLinkIsWrittenThroughToItsTarget) {
    fs::create_directory(folder_.path() / "real");
    WriteWholeFile(folder_.path() / "real" / "m.var", "old");
    fs::create_symlink("real/m.var", folder_.path() / "hop");
    fs::create_symlink("hop", folder_.path() / "link.var");
    const std::string record = Bytes(kModelRecordSize, 6);
    SetRecord(record);

    WriteModelFile(folder_.File("link.var"));

    EXPECT_TRUE(fs::is_symlink(folder_.path() / "link.var"));
    EXPECT_EQ(fs::read_symlink(folder_.path() / "link.var"), "hop");
    EXPECT_TRUE(fs::is_symlink(folder_.path() / "hop"));
    EXPECT_EQ(ReadWholeFile(folder_.path() / "real" / "m.var"), record);
    EXPECT_EQ(FolderEntries(folder_.path() / "real"), std::vector<std::string>{"m.var"});
}

// The link's target does not exist yet; the write has to create it under the target's name and not
// replace the link by a file.
TEST_F(ModelFileTest, ADanglingLinkGetsItsTargetCreated) {
    fs::create_symlink("target.var", folder_.path() / "link.var");

    WriteModelFile(folder_.File("link.var"));

    EXPECT_TRUE(fs::is_symlink(folder_.path() / "link.var"));
    EXPECT_EQ(ReadWholeFile(folder_.path() / "target.var").size(), kModelRecordSize);
}

TEST_F(ModelFileTest, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporaryFile) {
    const std::string previous = Bytes(kModelRecordSize, 12);
    WriteWholeFile(folder_.File("m.var"), previous);
    SetRecord(Bytes(kModelRecordSize, 13));
    std::pair<int, std::string> error;
    {
        // 1000 bytes are less than the 3784 of a record, so the file cannot be completed. The
        // inner block lifts the limit before the expectations run, and error is declared outside
        // it to outlive the guard.
        testing::ScopedFileSizeLimit limit(1000);
        error = InOutErrorOf([&] { WriteModelFile(folder_.File("m.var")); });
    }

    EXPECT_EQ(error, kDiskFull);
    // The old contents can survive only if the new record is completed elsewhere before it takes
    // the place of m.var.
    EXPECT_EQ(ReadWholeFile(folder_.File("m.var")), previous);
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"m.var"});
}

struct UnwritableCase {
    const char* name;
    const char* relativePath;
    std::pair<int, std::string> error;
    friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

class UnwritableModelFile : public ModelFileTest,
                            public ::testing::WithParamInterface<UnwritableCase> {};

// Besides the error, the listing of both folders and the contents of the plain file are compared,
// so a stray temporary file or a damaged neighbour fails the test.
TEST_P(UnwritableModelFile, IsReportedAndChangesNothing) {
    fs::create_directory(folder_.path() / "folder");
    WriteWholeFile(folder_.path() / "folder" / "inside", "kept");
    WriteWholeFile(folder_.path() / "plain", "kept");
    const auto before = FolderEntries(folder_.path());

    EXPECT_EQ(InOutErrorOf([&] { WriteModelFile(folder_.File(GetParam().relativePath)); }),
              GetParam().error);
    EXPECT_EQ(FolderEntries(folder_.path()), before);
    EXPECT_EQ(FolderEntries(folder_.path() / "folder"), std::vector<std::string>{"inside"});
    EXPECT_EQ(ReadWholeFile(folder_.path() / "plain"), "kept");
}

// The paths and codes match the reading cases, but a missing file is no error here, because
// writing creates it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableModelFile,
    ::testing::Values(UnwritableCase{"MissingFolder", "nowhere/m.var", kInvalidFilename},
                      UnwritableCase{"FileUsedAsFolder", "plain/m.var", kInvalidFilename},
                      UnwritableCase{"FolderInTheWay", "folder", kAccessDenied}),
    [](const auto& info) { return std::string(info.param.name); });

// Every write to /dev/full fails with ENOSPC, which gives a full disk without filling one. The
// second stat guards against a privileged run that renames a regular file over the device.
TEST_F(ModelFileTest, AFullDeviceReportsDiskFull) {
    struct stat info {};
    if (stat("/dev/full", &info) != 0 || !S_ISCHR(info.st_mode))
        GTEST_SKIP() << "no /dev/full";

    EXPECT_EQ(InOutErrorOf([] { WriteModelFile("/dev/full"); }), kDiskFull);
    // A device is written in place, never replaced by a file.
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// The folder itself is writable for this user, so renaming a new file over m.var would succeed
// whatever its mode. The refusal therefore has to come from looking at the file's own permissions.
TEST_F(ModelFileTest, AReadOnlyFileIsNotOverwritten) {
    const std::string name = folder_.File("m.var");
    std::string outcome = RunUnprivileged(folder_.path(), [&]() -> std::string {
        WriteWholeFile(name, "old");
        if (chmod(name.c_str(), 0444) != 0)
            return "chmod failed";
        if (access(name.c_str(), W_OK) == 0)
            return "SKIP: permission bits do not hold";
        auto error = InOutErrorOf([&] { WriteModelFile(name); });
        if (error != kAccessDenied)
            return "unexpected outcome: " + error.second;
        if (ReadWholeFile(name) != "old")
            return "the file was changed";
        return PermissionsOf(name) == 0444 ? "" : "the permissions were changed";
    });
    EXPECT_UNPRIVILEGED_OK(outcome);
}

// Without write permission on the folder no temporary file can be created or renamed there, so the
// writer has to fall back to the existing file. The record is set before the check runs, and a
// forked child inherits it.
TEST_F(ModelFileTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    const fs::path inner = folder_.path() / "locked";
    const std::string name = (inner / "m.var").string();
    const std::string record = Bytes(kModelRecordSize, 21);
    SetRecord(record);
    std::string outcome = RunUnprivileged(folder_.path(), [&]() -> std::string {
        fs::create_directory(inner);
        WriteWholeFile(name, "old");
        if (chmod(inner.c_str(), 0555) != 0)
            return "chmod failed";
        if (access(inner.c_str(), W_OK) == 0)
            return "SKIP: permission bits do not hold";
        WriteModelFile(name);
        if (ReadWholeFile(name) != record)
            return "the record was not written";
        return FolderEntries(inner) == std::vector<std::string>{"m.var"} ? "" : "stray files";
    });
    EXPECT_UNPRIVILEGED_OK(outcome);
}

// The counterpart of writing in place: with no file to fall back to, the write must fail and leave
// the folder empty.
TEST_F(ModelFileTest, ANewFileInAReadOnlyFolderIsRefused) {
    const fs::path inner = folder_.path() / "locked";
    const std::string name = (inner / "m.var").string();
    std::string outcome = RunUnprivileged(folder_.path(), [&]() -> std::string {
        fs::create_directory(inner);
        if (chmod(inner.c_str(), 0555) != 0)
            return "chmod failed";
        if (access(inner.c_str(), W_OK) == 0)
            return "SKIP: permission bits do not hold";
        auto error = InOutErrorOf([&] { WriteModelFile(name); });
        if (error != kAccessDenied)
            return "unexpected outcome: " + error.second;
        return FolderEntries(inner).empty() ? "" : "stray files";
    });
    EXPECT_UNPRIVILEGED_OK(outcome);
}

// --- The shipped model ----------------------------------------------------------

TEST_F(ModelFileTest, TheShippedLatticeLoadsWithItsKnownValues) {
    // Reading fills only ModelRecord; the variables checked below change with UnpackModelRecord.
    ReadModelFile((testing::ModelsDir() / "lattice60.var").string());
    UnpackModelRecord();

    // Compared exactly, without a tolerance: the file has to hold the very value that the compiler
    // gives each long double literal.
    EXPECT_EQ(TimeStep, 0.001L);
    EXPECT_EQ(B1, 2.718L);
    EXPECT_EQ(A3, 1.0L);
    EXPECT_EQ(B3, 0.3L);
    EXPECT_EQ(C3, 0.671L);
    EXPECT_EQ(D3, 1.2L);
    for (int i = 1; i <= 60; ++i) {
        EXPECT_NE(IsGravon[i], 0) << i;
        EXPECT_EQ(VelX[i], 0) << i;
    }
}

// The batch runner, the tests and the benchmarks start from this load.
TEST_F(ModelFileTest, LoadingIntoTheStartStateKeepsNothingOfTheStateBefore) {
    // Leftovers of an earlier run that the load has to clear. None of them may show below, where
    // ViewX[1] must follow the loaded position instead of staying 9.
    StepNumber = 77;
    Scale = 3;
    ViewX[1] = 9;
    session::OpenModelFile((testing::ModelsDir() / "lattice60.var").string(),
                           session::StartFrom::StartState);

    EXPECT_EQ(TaonCount, 60);
    EXPECT_EQ(StepNumber, 0);
    EXPECT_EQ(Scale, 0);
    EXPECT_EQ(TimeStep, 0.001L);
    EXPECT_EQ(D3, 1.2L);
    EXPECT_EQ(ViewX[1], PosX[1]);
}

// The start state is set up even though the load fails: StepNumber and TimeStep end at 0, neither
// keeping their old values nor holding loaded ones.
TEST_F(ModelFileTest, LoadingAMissingFileIntoTheStartStateFailsAndLeavesTheStartState) {
    StepNumber = 77;
    TimeStep = 0.5L;
    EXPECT_EQ(InOutErrorOf([&] {
                  session::OpenModelFile(folder_.File("missing.var"),
                                         session::StartFrom::StartState);
              }),
              kFileNotFound);

    EXPECT_EQ(StepNumber, 0);
    EXPECT_EQ(TimeStep, 0);
}

TEST_F(ModelFileTest, TheShippedLatticeIsWrittenBackByteForByte) {
    const fs::path shipped = testing::ModelsDir() / "lattice60.var";
    const std::string content = ReadWholeFile(shipped);
    // The 6, 4 and 4 reserved bytes must be zero in the shipped file. Packing does not write them,
    // so after the record is cleared they could not come back, and the comparison would fail for
    // that reason alone.
    ASSERT_EQ(content.substr(10, 6) + content.substr(116, 4) + content.substr(3780, 4),
              std::string(14, '\0'));
    ReadModelFile(shipped.string());
    UnpackModelRecord();
    ModelRecord.fill(0);  // everything written must come from the model
    PackModelRecord();

    WriteModelFile(folder_.File("copy.var"));

    EXPECT_EQ(ReadWholeFile(folder_.File("copy.var")), content);
}

TEST_F(ModelFileTest, AModelWrittenAndReadBackIsBitIdentical) {
    TimeStep = 0.01L;
    A1 = -1.5L;
    // Far below the range of double, so a detour through double would turn it into 0. The thirds
    // and sevenths below would likewise lose their last bits.
    D2 = 1e-4000L;
    C3 = 0.671L;
    for (int i = 1; i <= 60; ++i) {
        PosX[i] = i / 3.0L;
        PosY[i] = -i / 7.0L;
        PosZ[i] = i * 1e100L;
        VelX[i] = 1.0L / i;
        VelY[i] = -0.0L;
        VelZ[i] = i * 0.01L;
        IsGravon[i] = i % 4 == 0 ? 0 : 1;
    }
    PackModelRecord();
    const ModelRecordBuffer written = ModelRecord;
    WriteModelFile(folder_.File("m.var"));

    session::OpenModelFile(folder_.File("m.var"), session::StartFrom::StartState);
    // Clearing the record before packing makes every byte outside the reserved ranges come from
    // the variables and not from the file just read.
    ModelRecord.fill(0);
    PackModelRecord();

    // Reserved bytes were zero when written, so the whole record compares.
    EXPECT_EQ(ModelRecord, written);
    EXPECT_EQ(C3, 0.671L);
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(VelY[5]));
}

TEST_F(ModelFileTest, ReservedBytesOfTheLastReadRecordAreWrittenAgain) {
    std::string content = Bytes(kModelRecordSize, 17);
    WriteWholeFile(folder_.File("in.var"), content);
    ReadModelFile(folder_.File("in.var"));
    UnpackModelRecord();
    TimeStep = 0.5L;  // a changed model keeps the reserved bytes of the file
    PackModelRecord();

    WriteModelFile(folder_.File("out.var"));

    const std::string out = ReadWholeFile(folder_.File("out.var"));
    ASSERT_EQ(out.size(), kModelRecordSize);
    EXPECT_EQ(out.substr(10, 6), content.substr(10, 6));
    EXPECT_EQ(out.substr(116, 4), content.substr(116, 4));
    EXPECT_EQ(out.substr(3780, 4), content.substr(3780, 4));
    // TimeStep fills the first ten bytes; their change shows that the new value was packed and the
    // old record not simply written out again.
    EXPECT_NE(out.substr(0, 10), content.substr(0, 10));
}

// Holds only if the reset in SetUp clears ModelRecord too, as an earlier test may have left other
// bytes there. The neighbouring fields are set to nonzero values, so one that spilled over could
// show.
TEST_F(ModelFileTest, AModelWrittenWithoutAnyReadHasZeroReservedBytes) {
    TimeStep = 1;
    PosX.Fill(3);
    IsGravon.Fill(1);
    PackModelRecord();

    WriteModelFile(folder_.File("m.var"));

    const std::string out = ReadWholeFile(folder_.File("m.var"));
    ASSERT_EQ(out.size(), kModelRecordSize);
    EXPECT_EQ(out.substr(10, 6), std::string(6, '\0'));
    EXPECT_EQ(out.substr(116, 4), std::string(4, '\0'));
    EXPECT_EQ(out.substr(3780, 4), std::string(4, '\0'));
}

}  // namespace
}  // namespace quendrel
