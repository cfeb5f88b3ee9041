// SPDX-License-Identifier: GPL-3.0-or-later
// Save writes without asking only to the file the model was read from or
// written to.

#include "files/StoredModelName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/Global.h"
#include "support/TestSupport.h"

namespace quendrel {
namespace {

struct SaveTargetCase {
    const char* name;
    const char* stored;
    const char* fileName;
    bool mayWrite;
};

class SaveTarget : public ::testing::TestWithParam<SaveTargetCase> {
  protected:
    void TearDown() override {
        StoredModelName.clear();
        FileName.clear();
    }
};

TEST_P(SaveTarget, OnlyTheFileTheModelCameFromOrWentTo) {
    StoredModelName = GetParam().stored;
    FileName = GetParam().fileName;
    EXPECT_EQ(SaveMayWriteToFileName(), GetParam().mayWrite);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveTarget,
    ::testing::Values(
        SaveTargetCase{"TheStoredFile", "/m/Ring.var", "/m/Ring.var", true},
        SaveTargetCase{"AMadeUpName", "", "ThetraSpiral", false},
        SaveTargetCase{"TheSquaresTitle", "", "This is a stabil structur of taons", false},
        SaveTargetCase{"ANameThatCouldNotBeOpened", "/m/Ring.var", "/m/Gone.var", false},
        SaveTargetCase{"BothEmpty", "", "", false}),
    [](const ::testing::TestParamInfo<SaveTargetCase>& info) { return info.param.name; });

// An example shipped with the program is never written over, however it was
// opened; a model beside it elsewhere is.
class ExampleModels : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "models");
        std::filesystem::create_directories(folder.path() / "mine");
        ExampleModelsFolder = folder.File("models");
    }
    void TearDown() override {
        ExampleModelsFolder.clear();
        StoredModelName.clear();
        FileName.clear();
    }
    void Opened(const std::string& name) { StoredModelName = FileName = name; }
    testing::TempFolder folder;
};

TEST_F(ExampleModels, AreNeverWrittenOver) {
    Opened(folder.File("models/square.var"));
    EXPECT_TRUE(IsExampleModel(FileName));
    EXPECT_FALSE(SaveMayWriteToFileName());
    // The same folder reached another way.
    Opened(folder.File("mine/../models/./square.var"));
    EXPECT_FALSE(SaveMayWriteToFileName());
    std::filesystem::create_directory_symlink(folder.path() / "models", folder.path() / "link");
    Opened(folder.File("link/square.var"));
    EXPECT_FALSE(SaveMayWriteToFileName());
}

TEST_F(ExampleModels, LeaveOtherFoldersAlone) {
    Opened(folder.File("mine/square.var"));
    EXPECT_FALSE(IsExampleModel(FileName));
    EXPECT_TRUE(SaveMayWriteToFileName());
    // A folder inside the examples' folder is no example.
    Opened(folder.File("models/mine/square.var"));
    EXPECT_TRUE(SaveMayWriteToFileName());
    // Without a known examples folder nothing is an example.
    ExampleModelsFolder.clear();
    Opened(folder.File("models/square.var"));
    EXPECT_TRUE(SaveMayWriteToFileName());
}

}  // namespace
}  // namespace quendrel
