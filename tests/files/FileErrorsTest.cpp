// SPDX-License-Identifier: GPL-3.0-or-later
// The system's texts for failed file steps.

#include "files/FileErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "FileTestSupport.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

// Checks how an errno value and a file name become the code and text of an InOutError. The table
// goes through both ways to get one, InOutErrorFor returning it and ThrowInOutError throwing it,
// and expects the same pair from each. The single tests cover what errno alone does not settle:
// for ENOENT the name decides between a missing file and an invalid name. A short read has a
// function of its own, as it sets no errno.
struct ErrnoCase {
    const char* name;
    int errnoValue;
    int code;
    const char* text;
    friend void PrintTo(const ErrnoCase& c, std::ostream* os) { *os << c.name; }
};

class ErrnoText : public ::testing::TestWithParam<ErrnoCase> {
  protected:
    testing::TempFolder folder_;
};

TEST_P(ErrnoText, GivesTheSystemCodeAndText) {
    const ErrnoCase& c = GetParam();
    // The folder exists and m.var does not, which is what lets ENOENT give 2; in a missing folder
    // it would give 3.
    const InOutError error = InOutErrorFor(c.errnoValue, folder_.File("m.var"));
    EXPECT_EQ(error.code(), c.code);
    EXPECT_STREQ(error.what(), c.text);
    EXPECT_EQ(testing::InOutErrorOf([&] { ThrowInOutError(c.errnoValue, folder_.File("m.var")); }),
              std::make_pair(c.code, std::string(c.text)));
}

// Several errno values share one code, while those without a text of their own keep their number,
// as ELOOP does with 40 on Linux. EIO is 5 there, the same code as "File access denied", so only
// the text tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrnoText,
    ::testing::Values(ErrnoCase{"MissingFile", ENOENT, 2, "File not found"},
                      ErrnoCase{"NotAFolder", ENOTDIR, 3, "Invalid filename"},
                      ErrnoCase{"NameTooLong", ENAMETOOLONG, 3, "Invalid filename"},
                      ErrnoCase{"ProcessFiles", EMFILE, 4, "Too many open files"},
                      ErrnoCase{"SystemFiles", ENFILE, 4, "Too many open files"},
                      ErrnoCase{"NoRights", EACCES, 5, "File access denied"},
                      ErrnoCase{"NotPermitted", EPERM, 5, "File access denied"},
                      ErrnoCase{"ReadOnlySystem", EROFS, 5, "File access denied"},
                      ErrnoCase{"AFolder", EISDIR, 5, "File access denied"},
                      ErrnoCase{"NoSpace", ENOSPC, 101, "Disk full"},
                      ErrnoCase{"Quota", EDQUOT, 101, "Disk full"},
                      ErrnoCase{"SizeLimit", EFBIG, 101, "Disk full"},
                      ErrnoCase{"DeviceError", EIO, EIO, "I/O error 5"},
                      ErrnoCase{"Busy", ETXTBSY, ETXTBSY, "I/O error 26"},
                      ErrnoCase{"Loop", ELOOP, ELOOP, "I/O error 40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileErrors, AMissingFolderMakesAMissingFileAnInvalidName) {
    testing::TempFolder folder;
    const InOutError error = InOutErrorFor(ENOENT, folder.File("nowhere/m.var"));
    EXPECT_EQ(error.code(), 3);
    EXPECT_STREQ(error.what(), "Invalid filename");
}

// A name without a folder part must not be taken for one whose folder is missing, which would give
// 3.
TEST(FileErrors, AMissingFileWithoutFolderIsLookedForInTheCurrentFolder) {
    const InOutError error = InOutErrorFor(ENOENT, "no-such-model-here.var");
    EXPECT_EQ(error.code(), 2);
    EXPECT_STREQ(error.what(), "File not found");
}

TEST(FileErrors, AnEmptyNameIsInvalid) {
    const InOutError error = InOutErrorFor(ENOENT, "");
    EXPECT_EQ(error.code(), 3);
    EXPECT_STREQ(error.what(), "Invalid filename");
}

TEST(FileErrors, AShortReadIsReadBeyondEndOfFile) {
    EXPECT_EQ(testing::InOutErrorOf([] { ThrowReadBeyondEnd(); }),
              std::make_pair(100, std::string("Read beyond end of file")));
}

}  // namespace
}  // namespace quendrel
