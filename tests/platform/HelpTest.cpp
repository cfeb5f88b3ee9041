// The help contents request.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>

#include "platform/Platform.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::platform {
namespace {

using testing::SeamFixture;

class HelpRequest : public SeamFixture {};

TEST_F(HelpRequest, WithAnEmptyNameDoesNothing) {
    RequestHelpContents("");
    EXPECT_TRUE(seam().helpRequests.empty());
    EXPECT_TRUE(seam().informations.empty());
    EXPECT_TRUE(seam().errors.empty());
}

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
    std::filesystem::remove(file);
    EXPECT_EQ(seam().helpRequests, std::vector<std::string>{name});
    EXPECT_TRUE(seam().informations.empty());
}

TEST_F(HelpRequest, EachRequestIsRecorded) {
    RequestHelpContents("HlpArtRu.hlp");
    RequestHelpContents("HlpArtPl.hlp");
    EXPECT_EQ(seam().helpRequests, (std::vector<std::string>{"HlpArtRu.hlp", "HlpArtPl.hlp"}));
    EXPECT_EQ(seam().informations.size(), 2u);
}

}  // namespace
}  // namespace quendrel::platform
