// SPDX-License-Identifier: GPL-3.0-or-later
// The help contents request.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>

#include "platform/Platform.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::platform {
namespace {

using testing::SeamFixture;

// Runs help requests at two levels. RequestHelpContents is called under SeamFixture, whose seam
// records the request and the message boxes it leads to, so a test reads seam() afterwards instead
// of looking at the screen. FindHelpFile is called directly on a temporary tree laid out like an
// installed program, and its returned path is compared as a string. In both cases the files have
// to be in place before the call.
class HelpRequest : public SeamFixture {};

TEST_F(HelpRequest, WithAnEmptyNameDoesNothing) {
    RequestHelpContents("");
    EXPECT_TRUE(seam().helpRequests.empty());
    EXPECT_TRUE(seam().informations.empty());
    EXPECT_TRUE(seam().errors.empty());
}

// The request is recorded even though no file is found, and the user gets one information box, not
// an error. The box has to name the file.
TEST_F(HelpRequest, ForAMissingFileTellsWhichFileWasNotFound) {
    RequestHelpContents("HlpArtRu.hlp");
    EXPECT_EQ(seam().helpRequests, std::vector<std::string>{"HlpArtRu.hlp"});
    ASSERT_EQ(seam().informations.size(), 1u);
    EXPECT_NE(seam().informations.front().find("HlpArtRu.hlp"), std::string::npos)
        << seam().informations.front();
    EXPECT_TRUE(seam().errors.empty());
}

TEST_F(HelpRequest, LooksForTheFileBesideTheProgram) {
    // A file of a name no other test uses, placed beside the test program.
    const std::string name =
        "HelpTest-" + std::to_string(QCoreApplication::applicationPid()) + ".hlp";
    const std::filesystem::path file =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / name;
    testing::WriteWholeFile(file, "help");
    RequestHelpContents(name);
    // Removed before the checks, which need only what the seam recorded, so a failed check leaves
    // no file beside the program.
    std::filesystem::remove(file);
    EXPECT_EQ(seam().helpRequests, std::vector<std::string>{name});
    EXPECT_TRUE(seam().informations.empty());
}

// An installed program: bin/quendrel with the guides in
// share/quendrel/help/, wherever the tree was unpacked.
class HelpLookup : public ::testing::Test {
  protected:
    // Creates the folders leading to the file first, so a test can name any depth below the
    // prefix.
    void Put(const std::filesystem::path& relative) {
        std::filesystem::create_directories((prefix.path() / relative).parent_path());
        testing::WriteWholeFile(prefix.path() / relative, "guide");
    }
    QString Bin() const { return QString::fromStdString((prefix.path() / "bin").string()); }
    // The normal form has no ".." left in it. A lookup that returned prefix/bin/../share/... would
    // name the same file but fail the string comparison.
    QString Expected(const std::filesystem::path& relative) const {
        return QString::fromStdString((prefix.path() / relative).lexically_normal().string());
    }
    testing::TempFolder prefix;
};

TEST_F(HelpLookup, FindsTheInstalledGuideFromTheProgramsFolder) {
    // Put makes only the share folders here, so the program's own folder is created separately.
    std::filesystem::create_directories(prefix.path() / "bin");
    Put("share/quendrel/help/HlpArtEn.html");
    EXPECT_EQ(FindHelpFile(Bin(), "HlpArtEn.html"), Expected("share/quendrel/help/HlpArtEn.html"));
}

TEST_F(HelpLookup, PrefersTheGuideBesideTheProgram) {
    Put("bin/HlpArtRu.html");
    Put("share/quendrel/help/HlpArtRu.html");
    EXPECT_EQ(FindHelpFile(Bin(), "HlpArtRu.html"), Expected("bin/HlpArtRu.html"));
}

// Another guide does exist in the help folder; it must not be returned in place of the missing
// one.
TEST_F(HelpLookup, FindsNothingForAGuideThatIsNowhere) {
    Put("share/quendrel/help/HlpArtEn.html");
    EXPECT_TRUE(FindHelpFile(Bin(), "HlpArtXx-none.html").isEmpty());
}

// Both files are missing, so each request brings its own information box, and the names are kept
// in the order asked.
TEST_F(HelpRequest, EachRequestIsRecorded) {
    RequestHelpContents("HlpArtRu.hlp");
    RequestHelpContents("HlpArtPl.hlp");
    EXPECT_EQ(seam().helpRequests, (std::vector<std::string>{"HlpArtRu.hlp", "HlpArtPl.hlp"}));
    EXPECT_EQ(seam().informations.size(), 2u);
}

}  // namespace
}  // namespace quendrel::platform
