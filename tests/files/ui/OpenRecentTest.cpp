// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Recent: the models last opened or saved, kept in the settings
// file for the next start, each opened as Open opens a chosen name.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextCursor>

#include "files/ui/RecentModels.h"
#include "model/Global.h"
#include "platform/Settings.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/MenuText.h"

namespace quendrel::testing {
namespace {

class OpenRecent : public MainWindowFixture {
  protected:
    // Opens copies of the test model named name0.var, name1.var ... in turn.
    std::vector<std::string> OpenCopies(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(CopyTestModel("model" + std::to_string(i) + ".var"));
            seam().fileDialogAnswers.push_back(names.back());
            form().Open1->trigger();
        }
        return names;
    }
    // The menu's items as the user sees them when it is opened.
    QStringList Items() {
        form().FillOpenRecent();
        QStringList items;
        for (const QAction* action : form().OpenRecent1->actions())
            items << MenuText(action);
        return items;
    }
    QAction* Item(int index) { return form().OpenRecent1->actions().at(index); }
};

// Newest first, each once, at most eight, in quendrel.conf for the next start.
TEST_F(OpenRecent, ListsTheLastEightModelsNewestFirst) {
    Start();
    const std::vector<std::string> opened = OpenCopies(9);
    seam().fileDialogAnswers.push_back(opened[4]);
    form().Open1->trigger();  // opened again: moves to the front

    QStringList expected{"1 " + QString::fromStdString(opened[4])};
    for (int i = 8, number = 2; number <= 8; --i) {
        if (i != 4)
            expected << QString::number(number++) + " " + QString::fromStdString(opened[i]);
    }
    EXPECT_EQ(Items(), expected);
    const QSettings stored(platform::SettingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("recent/models").toStringList().size(), 8);
    EXPECT_EQ(stored.value("recent/models").toStringList().front(),
              QString::fromStdString(opened[4]));
}

// Save As puts the new name first too.
TEST_F(OpenRecent, SaveAsPutsTheNewNameFirst) {
    Start();
    OpenCopies(1);
    const std::string saved = files().File("saved.var");
    seam().fileDialogAnswers.push_back(saved);
    form().Saveas1->trigger();
    EXPECT_EQ(RecentModels().front(), saved);
}

// An item opens the model as Open does: a changed memo is offered first, and
// Cancel leaves everything as it was.
TEST_F(OpenRecent, AnItemOpensTheModelAfterOfferingTheMemo) {
    Start();
    const std::vector<std::string> opened = OpenCopies(2);
    Items();
    form().Comment->moveCursor(QTextCursor::End);
    form().Comment->insertPlainText("typed");
    seam().yesNoCancelAnswers.push_back(platform::Reply::Cancel);
    Item(1)->trigger();
    EXPECT_EQ(seam().questions, std::vector<std::string>{"The text was changed. Save now?"});
    EXPECT_EQ(FileName, opened[1]);

    seam().yesNoCancelAnswers.push_back(platform::Reply::No);
    StepNumber = 30;
    Item(1)->trigger();
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(FileName, opened[0]);
    EXPECT_EQ(StartFileContent(), opened[0]);
    EXPECT_EQ(StepNumber, 0);
    EXPECT_EQ(RecentModels().front(), opened[0]);
}

// A model no longer there is taken out of the list with a message, and the
// model in memory stays.
TEST_F(OpenRecent, AMissingModelIsTakenOutNotOpened) {
    Start();
    const std::vector<std::string> opened = OpenCopies(2);
    Items();
    std::filesystem::remove(opened[0]);
    Item(1)->trigger();
    EXPECT_TRUE(seam().errors.empty());
    ASSERT_EQ(seam().informations.size(), 1u);
    EXPECT_NE(seam().informations[0].find(opened[0]), std::string::npos);
    EXPECT_EQ(FileName, opened[1]);
    EXPECT_EQ(RecentModels(), std::vector<std::string>{opened[1]});
    EXPECT_EQ(Items().size(), 1);
}

}  // namespace
}  // namespace quendrel::testing
