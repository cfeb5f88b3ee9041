// SPDX-License-Identifier: GPL-3.0-or-later
// The safe writer under faults: whatever fails, the previous file stays byte
// for byte and no stray file is left beside it.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "files/ReplaceFile.h"
#include "files/TemporaryFile.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FolderEntries;
using testing::InOutErrorOf;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

const std::pair<int, std::string> kInvalidFilename{3, "Invalid filename"};
const std::pair<int, std::string> kAccessDenied{5, "File access denied"};
const std::pair<int, std::string> kDiskFull{101, "Disk full"};

// The previous file is shorter than the new content, so that a write in
// place that fails has already overwritten all of it.
const std::string kPrevious = Bytes(1500, 1);
const std::string kNew = Bytes(40000, 2);

// What stands where the new content is to go.
enum class Target { File, ReadOnlyFile, Folder, MissingFolder, Pipe, FullDevice };
// What runs out while writing.
enum class Shortage { None, FileSizeLimit, FullDisk };

struct FaultCase {
    const char* name;
    Target target;
    Shortage shortage;
    bool lockedFolder;  // the folder at mode 555, the file itself writable
    std::pair<int, std::string> error;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

std::string Describe(const std::pair<int, std::string>& error) {
    return std::to_string(error.first) + " " + error.second;
}

// Makes the target of the case in folder; returns its name.
std::string MakeTarget(Target target, const fs::path& folder) {
    const fs::path file = folder / "m.var";
    switch (target) {
        case Target::File:
        case Target::ReadOnlyFile:
            WriteWholeFile(file, kPrevious);
            if (target == Target::ReadOnlyFile)
                chmod(file.c_str(), 0444);
            return file;
        case Target::Folder:
            fs::create_directory(file);
            return file;
        case Target::MissingFolder:
            return folder / "nowhere" / "m.var";
        case Target::Pipe:
            mkfifo(file.c_str(), 0666);
            return file;
        case Target::FullDevice:
            return "/dev/full";
    }
    return file;
}

// What is left of the target is what was there before.
std::string CheckTargetKept(Target target, const std::string& name) {
    struct stat info {};
    const bool exists = lstat(name.c_str(), &info) == 0;
    switch (target) {
        case Target::File:
        case Target::ReadOnlyFile:
            return ReadWholeFile(name) == kPrevious ? "" : "the previous file was changed";
        case Target::Folder:
            return exists && S_ISDIR(info.st_mode) ? "" : "the folder is gone";
        case Target::MissingFolder:
            return exists ? "a file was made" : "";
        case Target::Pipe:
            return exists && S_ISFIFO(info.st_mode) ? "" : "the pipe is gone";
        case Target::FullDevice:
            return exists && S_ISCHR(info.st_mode) ? "" : "the device was replaced";
    }
    return "";
}

// Sets up the case in folder, writes, and checks; empty when all held.
std::string WriteAndCheck(const FaultCase& c, const fs::path& folder) {
    fs::create_directories(folder);
    const std::string name = MakeTarget(c.target, folder);
    if (c.lockedFolder && chmod(folder.c_str(), 0555) != 0)
        return "chmod failed";
    if ((c.lockedFolder || c.target == Target::ReadOnlyFile) && geteuid() == 0)
        return "the check runs with privileges, so permission bits do not count";
    if (c.shortage == Shortage::FullDisk) {
        if (std::string failed = testing::FillDisk(folder.parent_path()); !failed.empty())
            return failed;
    }
    const std::vector<std::string> before = FolderEntries(folder);
    std::pair<int, std::string> error;
    if (c.shortage == Shortage::FileSizeLimit) {
        testing::ScopedFileSizeLimit limit(4000);
        error = InOutErrorOf([&] { ReplaceFileContents(name, kNew); });
    } else {
        error = InOutErrorOf([&] { ReplaceFileContents(name, kNew); });
    }
    if (error != c.error)
        return "got " + Describe(error) + ", expected " + Describe(c.error);
    if (std::string changed = CheckTargetKept(c.target, name); !changed.empty())
        return changed;
    return FolderEntries(folder) == before ? "" : "a stray file was left";
}

class WriteFault : public ::testing::TestWithParam<FaultCase> {
  protected:
    // Runs the case in a child process, on a small disk of its own and as an
    // unprivileged user where it asks for them; empty when all held.
    std::string Run() {
        const FaultCase& c = GetParam();
        const bool unprivileged = c.lockedFolder || c.target == Target::ReadOnlyFile;
        const fs::path base = folder_.path() / "disk";
        const fs::path work = base / "models";
        // The unprivileged user must reach the disk through the test's folder.
        fs::permissions(folder_.path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const auto write = [&] {
            if (!unprivileged)
                return WriteAndCheck(c, work);
            return testing::RunUnprivileged(base, [&] { return WriteAndCheck(c, work); });
        };
        if (c.shortage == Shortage::FullDisk)
            return testing::RunOnOwnSmallDisk(base, write);
        fs::create_directories(base);
        return testing::RunInChild(write);
    }
    TempFolder folder_;
};

TEST_P(WriteFault, KeepsThePreviousFileAndLeavesNoStrayFile) {
    EXPECT_EQ(Run(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFault,
    ::testing::Values(
        FaultCase{"FullDisk", Target::File, Shortage::FullDisk, false, kDiskFull},
        FaultCase{"FullDiskInLockedFolder", Target::File, Shortage::FullDisk, true, kDiskFull},
        FaultCase{"FileSizeLimit", Target::File, Shortage::FileSizeLimit, false, kDiskFull},
        FaultCase{"FileSizeLimitInLockedFolder", Target::File, Shortage::FileSizeLimit, true,
                  kDiskFull},
        FaultCase{"ReadOnlyFile", Target::ReadOnlyFile, Shortage::None, false, kAccessDenied},
        FaultCase{"TargetIsAFolder", Target::Folder, Shortage::None, false, kAccessDenied},
        FaultCase{"MissingFolder", Target::MissingFolder, Shortage::None, false, kInvalidFilename},
        FaultCase{"Pipe", Target::Pipe, Shortage::None, false, kAccessDenied},
        FaultCase{"FullDevice", Target::FullDevice, Shortage::None, false, kDiskFull}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Leftovers of killed saves ---------------------------------------------------

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The temporary name process pid of this host would use.
std::string TemporaryNameOf(pid_t pid, unsigned n) {
    std::string name = TemporaryFileName(n);
    const std::string own = std::string("-").append(std::to_string(getpid())).append("-");
    const std::string other = std::string("-").append(std::to_string(pid)).append("-");
    return name.replace(name.rfind(own), own.size(), other);
}

TEST(TemporaryFiles, CarryTheHostNameAndTheProcessId) {
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(TemporaryFileName(7),
              ".quendrel-" + std::string(host) + "-" + std::to_string(getpid()) + "-7.tmp");
}

TEST(TemporaryFiles, ASaveClearsLeftoversOfEndedProcessesOfThisHostOnly) {
    TempFolder folder;
    const std::vector<std::string> kept = {
        TemporaryNameOf(getppid(), 3),  // a process that still runs
        ".quendrel-elsewhere-" + std::to_string(EndedProcess()) + "-0.tmp",  // another host
        ".quendrel-" + std::to_string(EndedProcess()) + "-0.tmp",  // no host: whose is unknown
        "m.var"};
    for (const std::string& name : kept)
        WriteWholeFile(folder.path() / name, "x");
    WriteWholeFile(folder.path() / TemporaryNameOf(EndedProcess(), 0), "left");
    WriteWholeFile(folder.path() / TemporaryNameOf(EndedProcess(), 12), "left");

    ReplaceFileContents(folder.File("m.var"), "new");

    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder.path()), expected);
}

// Saves kNew over and over until killed.
[[noreturn]] void SaveForEver(const std::string& name) {
    for (;;) {
        try {
            ReplaceFileContents(name, kNew);
        } catch (...) {
            _exit(1);
        }
    }
}

TEST(TemporaryFiles, SavesKilledMidwayLeaveTheFileWholeAndNothingBehindTheNextSave) {
    TempFolder folder;
    const std::string name = folder.File("m.var");
    WriteWholeFile(name, kPrevious);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForEver(name);
        usleep(2000 + 500 * round);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string content = ReadWholeFile(name);
        ASSERT_TRUE(content == kPrevious || content == kNew) << "round " << round;
    }
    ReplaceFileContents(name, kPrevious);
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"m.var"});
    EXPECT_EQ(ReadWholeFile(name), kPrevious);
}

}  // namespace
}  // namespace quendrel
