// SPDX-License-Identifier: GPL-3.0-or-later
// A start file that cannot be written (a full disk, here the start file made a
// link to /dev/full) does not stop a command that names the model: the
// command finishes, the name is kept in memory, and the failure is reported
// once. Save then writes to the file just named, never to another.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "editor/ui/EditorFixture.h"
#include "files/ModelFile.h"

namespace quendrel::testing {
namespace {

const char* const kNotRemembered = "The last model could not be remembered: Disk full.";

class UnwritableStartFile;

struct NamingCase {
    const char* name;
    bool fileExists;  // the chosen file is there before the command (Open)
    void (*run)(UnwritableStartFile& test);
};

class UnwritableStartFile : public EditorFixture, public ::testing::WithParamInterface<NamingCase> {
  public:
    using EditorFixture::Choose;
    using EditorFixture::dialog;
    using EditorFixture::form;
    using SeamFixture::seam;

    const std::string& victim() const { return victim_; }

  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        LayOutStartFile(CopyTestModel("Previous.var"));
        Start();
        ASSERT_TRUE(seam().errors.empty());
        // The model in memory differs from every file.
        TimeStep = 0.75L;
        PosX[1] = NewPosX[1] = 9;
        victim_ = files().File("victim.var");
        if (GetParam().fileExists)
            CopyTestModel("victim.var");
        std::filesystem::remove(StartFilePath());
        std::filesystem::create_symlink("/dev/full", StartFilePath());
    }

    static std::string ModelInMemory() {
        PackModelRecord();
        return std::string(ModelRecord.begin(), ModelRecord.end());
    }

  private:
    std::string victim_;
};

TEST_P(UnwritableStartFile, FinishesTheCommandAndKeepsTheNameInMemory) {
    GetParam().run(*this);

    EXPECT_EQ(seam().errors, std::vector<std::string>{kNotRemembered});
    EXPECT_EQ(FileName, victim());
    EXPECT_EQ(StartFileName, victim());
    EXPECT_EQ(form().FName->text().toStdString(), victim());
    EXPECT_EQ(ReadWholeFile(victim()), ModelInMemory())
        << "the file named holds the model in memory";
    form().FormPaint();
    EXPECT_EQ(FileName, victim()) << "the paint keeps the name";

    // Save writes the model in memory to the file just named, without asking.
    PosX[2] = 5;
    form().Save1->trigger();
    EXPECT_EQ(ReadWholeFile(victim()), ModelInMemory());
    EXPECT_EQ(seam().errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnwritableStartFile,
    ::testing::Values(NamingCase{"Open", true,
                                 [](UnwritableStartFile& test) {
                                     test.Choose(test.victim());
                                     test.form().Open1->trigger();
                                     EXPECT_EQ(TimeStep, 0.001L) << "the model is taken over";
                                     EXPECT_EQ(test.form().EditDT->text(), "0.001");
                                 }},
                      NamingCase{"SaveAs", false,
                                 [](UnwritableStartFile& test) {
                                     test.Choose(test.victim());
                                     test.form().Saveas1->trigger();
                                 }},
                      NamingCase{"VelocityReset", false,
                                 [](UnwritableStartFile& test) {
                                     test.Choose(test.victim());
                                     test.form().Null00->click();
                                     EXPECT_EQ(VelX[1], 0);
                                 }},
                      NamingCase{"EditorOk", false,
                                 [](UnwritableStartFile& test) {
                                     ViewX[1] = 0;
                                     test.seam().modalActions.push_back([&test](QDialog& modal) {
                                         auto& editor = static_cast<TEditDlg&>(modal);
                                         test.Choose(test.victim());
                                         editor.OKBtn->click();
                                         return editor.result();
                                     });
                                     test.form().New1->trigger();
                                     EXPECT_EQ(ViewX[1], PosX[1])
                                         << "the gravons' copies are seeded";
                                     EXPECT_EQ(NewPosX[1], PosX[1]);
                                 }}),
    [](const ::testing::TestParamInfo<NamingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quendrel::testing
