// SPDX-License-Identifier: GPL-3.0-or-later
// Save writes without asking only to the file the model was read from or
// written to.

#include "files/StoredModelName.h"

#include <gtest/gtest.h>

#include <string>

#include "model/Global.h"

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

}  // namespace
}  // namespace quendrel
