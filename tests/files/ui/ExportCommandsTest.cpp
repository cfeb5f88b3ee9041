// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Picture and Export Listing.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include "dynamics/Integration.h"
#include "files/ListingExport.h"
#include "model/Global.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/MenuText.h"
#include "support/ui/WindowInput.h"

namespace quendrel::testing {
namespace {

// Runs the two export commands through their menu items and compares the written files with the
// window's picture and with the listing of the model in memory. The model and the start file must
// be laid out before the window starts, and a file name must be queued before an export is
// triggered.
class ExportCommands : public MainWindowFixture {
  protected:
    TMainForm& StartOnModel() {
        LayOutStartFile(CopyTestModel("Ring.var"));
        return Start();
    }
};

TEST_F(ExportCommands, ExportPictureWritesThePixelsOfThePictureArea) {
    TMainForm& form = StartOnModel();
    form.show();
    // The picture may not be there straight after show(), and without the wait there could be
    // nothing to export or compare.
    ASSERT_TRUE(WaitUntil([&form] { return !form.PictureImage().isNull(); }));
    const std::string name = files().File("picture.png");
    seam().fileDialogAnswers.push_back(name);
    form.ExportPicture1->trigger();
    const QImage written(QString::fromStdString(name));
    ASSERT_FALSE(written.isNull());
    // QImage equality also compares the pixel format, and the PNG may load in a different one, so
    // both sides are converted first.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              form.PictureImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(seam().errors.empty());
}

TEST_F(ExportCommands, ExportListingWritesThePresentPoints) {
    TMainForm& form = StartOnModel();
    const std::string name = files().File("points.csv");
    seam().fileDialogAnswers.push_back(name);
    form.ExportListing1->trigger();
    EXPECT_EQ(ReadWholeFile(name), ListingCsv(MovingRangeEnd(controls::Construction)));
}

TEST_F(ExportCommands, AnExistingFileIsReplacedOnlyAfterYes) {
    TMainForm& form = StartOnModel();
    const std::string name = files().File("points.csv");
    WriteWholeFile(name, "keep");
    seam().fileDialogAnswers.push_back(name);
    // No must leave "keep" in place. The second export needs its own name and answer, because the
    // first has used up both.
    seam().yesNoAnswers.push_back(false);
    form.ExportListing1->trigger();
    EXPECT_EQ(ReadWholeFile(name), "keep");
    seam().fileDialogAnswers.push_back(name);
    seam().yesNoAnswers.push_back(true);
    form.ExportListing1->trigger();
    EXPECT_EQ(ReadWholeFile(name), ListingCsv(MovingRangeEnd(controls::Construction)));
    ASSERT_EQ(seam().questions.size(), 2u);
    EXPECT_NE(seam().questions[0].find("already exists"), std::string::npos);
}

TEST_F(ExportCommands, TheFileMenuListsTheExportsBetweenSaveAsAndExit) {
    TMainForm& form = StartOnModel();
    QStringList captions;
    // Separators have no caption, so "-" stands for them and the grouping is compared too.
    for (QAction* action : form.File1->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : MenuText(action));
    EXPECT_EQ(captions, (QStringList{"New", "Open", "Open Example ...", "Open Recent", "Save",
                                     "Save As ...", "-", "Export Picture ...", "Export Listing ...",
                                     "Record Trajectory", "-", "Exit"}));
    EXPECT_TRUE(form.RecordTrajectory1->isCheckable());
}

}  // namespace
}  // namespace quendrel::testing
