// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save dialogs, scripted through the seam and on screen.

#include <stdexcept>

#include <gtest/gtest.h>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "model/Global.h"
#include "platform/Platform.h"
#include "support/ui/ModalScript.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::platform {
namespace {

using testing::SeamFixture;
using RunFileDialog = std::optional<std::string> (*)(QWidget*, FileDialogMemory&);

// Runs the same checks on the open, save and export dialogs, which share one signature and so can
// be passed as function pointers. Here the answers come from the seam's queue; FileDialogOnScreen
// removes the seam and drives a real QFileDialog from inside its modal loop. Both follow the
// FileDialogMemory, which a choice updates, a cancel leaves alone and the next dialog starts from.
class ScriptedFileDialog : public SeamFixture, public ::testing::WithParamInterface<RunFileDialog> {
  protected:
    // Every run within a test gets the same memory, so what one dialog leaves there is what the
    // next one finds.
    std::optional<std::string> Run() { return GetParam()(nullptr, memory); }
    FileDialogMemory memory;
};

TEST_P(ScriptedFileDialog, GivesTheAnswersInOrder) {
    // nullopt stands for a cancelled dialog and takes a place in the queue like any name, so three
    // runs empty it.
    seam().fileDialogAnswers = {"/data/first.var", std::nullopt, "/data/third.var"};
    EXPECT_EQ(Run(), std::optional<std::string>("/data/first.var"));
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_EQ(Run(), std::optional<std::string>("/data/third.var"));
    EXPECT_TRUE(seam().fileDialogAnswers.empty());
}

TEST_P(ScriptedFileDialog, RemembersTheFolderAndNameOfTheChoice) {
    seam().fileDialogAnswers = {"/data/models/square.var"};
    Run();
    EXPECT_EQ(memory.folder, QStringLiteral("/data/models"));
    EXPECT_EQ(memory.name, QStringLiteral("square.var"));
}

TEST_P(ScriptedFileDialog, CancelKeepsWhatWasRemembered) {
    // Filled with values that differ from a fresh memory, so that a cancel which cleared it would
    // show.
    memory = {QStringLiteral("/data/old"), QStringLiteral("old.var")};
    seam().fileDialogAnswers = {std::nullopt};
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_EQ(memory.folder, QStringLiteral("/data/old"));
    EXPECT_EQ(memory.name, QStringLiteral("old.var"));
}

// The scripted answer comes back without a suffix added or a folder put in front, unlike the
// result of the real dialog. Only the remembered folder is made absolute, against the current
// directory.
TEST_P(ScriptedFileDialog, TakesARelativeNameAsWritten) {
    seam().fileDialogAnswers = {"sub/model"};
    EXPECT_EQ(Run(), std::optional<std::string>("sub/model"));
    EXPECT_EQ(memory.name, QStringLiteral("model"));
    EXPECT_EQ(memory.folder, QDir::current().absoluteFilePath(QStringLiteral("sub")));
}

TEST_P(ScriptedFileDialog, WithoutAnAnswerQueuedFailsLoudly) {
    // An exception, because returning nullopt would look like a cancel and let a faulty script
    // pass.
    EXPECT_THROW(Run(), std::logic_error);
    EXPECT_EQ(seam().scriptFaults.size(), 1u);
    seam().scriptFaults.clear();  // expected here; the fixture would fail the test on it
}

// The save dialog of an export, here the movie's.
const ExportKind kMovie{QStringLiteral("Export Movie"), QStringLiteral("mp4"),
                        QStringLiteral("MP4 movies (*.mp4)")};

// Fixes the export kind, which gives RunExportDialog the signature of the other two dialogs and
// lets it join their parameter list.
std::optional<std::string> RunMovieDialog(QWidget* parent, FileDialogMemory& memory) {
    return RunExportDialog(parent, memory, kMovie);
}

std::string DialogName(const ::testing::TestParamInfo<RunFileDialog>& info) {
    // Indexed by the position in the Values list below, so both must keep the same order and
    // length; a further dialog without a name here would read past the array.
    const char* const names[] = {"Open", "Save", "Export"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(OpenSaveAndExport, ScriptedFileDialog,
                         ::testing::Values(&RunOpenDialog, &RunSaveDialog, &RunMovieDialog),
                         DialogName);

class FileDialogQueue : public SeamFixture {};

TEST_F(FileDialogQueue, OpenAndSaveDialogsShareOneQueueOfAnswers) {
    // Two memories, so that each dialog is seen to record its own choice while the answers come
    // from one queue.
    FileDialogMemory openMemory, saveMemory;
    seam().fileDialogAnswers = {"/a/opened.var", "/b/saved.var"};
    EXPECT_EQ(RunOpenDialog(nullptr, openMemory), std::optional<std::string>("/a/opened.var"));
    EXPECT_EQ(RunSaveDialog(nullptr, saveMemory), std::optional<std::string>("/b/saved.var"));
    EXPECT_EQ(openMemory.name, QStringLiteral("opened.var"));
    EXPECT_EQ(saveMemory.name, QStringLiteral("saved.var"));
}

// The real dialogs, driven from inside their modal loop.
struct DialogSeen {
    QString title;
    QString folder;
    QString typedName;
    QStringList filters;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
};

class FileDialogOnScreen : public ::testing::Test {
  protected:
    void SetUp() override { RemoveTestSeam(); }

    // Types name into the dialog's name field and accepts (or cancels).
    void AnswerWith(const QString& name, bool accept = true) {
        // Captures name and accept by value: the callback runs once the dialog is open, when
        // AnswerWith has long returned.
        testing::WhenModalShows([this, name, accept](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // This is the object name Qt gives the field in its own dialog; a native dialog of the
            // platform would have no such child.
            auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameField, nullptr);
            // Recorded before the field is changed, so typedName is the name the dialog itself
            // proposed.
            seen = {dialog->windowTitle(), dialog->directory().absolutePath(), nameField->text(),
                    dialog->nameFilters(), dialog->acceptMode()};
            if (!accept) {
                dialog->reject();
                return;
            }
            nameField->setText(name);
            // Called through the base class because accept is protected in QFileDialog but public
            // in QDialog.
            static_cast<QDialog*>(dialog)->accept();  // runs QFileDialog::accept
        });
    }

    QString InFolder(const QString& name) const {
        return QDir(QString::fromStdString(folder.path().string())).absoluteFilePath(name);
    }

    testing::TempFolder folder;
    // Its initialiser reads folder, so it has to be declared after it.
    FileDialogMemory memory{QString::fromStdString(folder.path().string()), QString()};
    DialogSeen seen;
};

TEST_F(FileDialogOnScreen, OpenTakesAMissingNameAndAddsTheDefaultSuffix) {
    // No such file exists in the folder, so a dialog that insisted on existing files would not
    // accept the name.
    AnswerWith(QStringLiteral("lattice"));
    const std::optional<std::string> chosen = RunOpenDialog(nullptr, memory);
    EXPECT_EQ(chosen, std::optional<std::string>(ToEightBit(InFolder("lattice.var"))));
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.title, QStringLiteral("Open"));
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("Taons files (*.var)")});
}

// Saving over an existing file asks first; Yes takes the name, No leaves the
// dialog open for another name (here it is then cancelled).
struct ReplaceCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool chosen;
};

class SaveOverExisting : public FileDialogOnScreen,
                         public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(SaveOverExisting, AsksBeforeReplacing) {
    // The file must be there before the dialog is accepted, or there would be nothing to ask
    // about.
    testing::WriteWholeFile(folder.path() / "old.var", "x");
    QString question;
    testing::WhenModalShows([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        // Set up before accept is called, because the question opens a modal loop of its own
        // inside that call.
        testing::WhenModalShows([&](QWidget& box) {
            auto* asking = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(asking, nullptr);
            question = asking->text();
            asking->button(GetParam().answer)->click();
        });
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("old.var");
        static_cast<QDialog*>(dialog)->accept();
        // After No the dialog is still open and RunSaveDialog would not return until it is closed;
        // after Yes it is already gone.
        if (dialog->isVisible())
            dialog->reject();
    });
    const std::optional<std::string> chosen = RunSaveDialog(nullptr, memory);
    EXPECT_TRUE(question.contains(QStringLiteral("old.var"))) << question.toStdString();
    if (GetParam().chosen)
        EXPECT_EQ(chosen, std::optional<std::string>(ToEightBit(InFolder("old.var"))));
    else
        EXPECT_EQ(chosen, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveOverExisting,
                         ::testing::Values(ReplaceCase{"Yes", QMessageBox::Yes, true},
                                           ReplaceCase{"No", QMessageBox::No, false}),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FileDialogOnScreen, SaveKeepsAGivenSuffix) {
    // The name already ends in the default suffix, which must not be added again as in
    // new.var.var.
    AnswerWith(QStringLiteral("new.var"));
    const std::optional<std::string> chosen = RunSaveDialog(nullptr, memory);
    EXPECT_EQ(chosen, std::optional<std::string>(ToEightBit(InFolder("new.var"))));
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.title, QStringLiteral("Save As"));
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("Taons files (*.var)")});
}

// The first use opens in the folder of the current model.
TEST_F(FileDialogOnScreen, FirstUseStartsInTheModelsFolder) {
    QDir(QString::fromStdString(folder.path().string())).mkdir(QStringLiteral("models"));
    FileName = ToEightBit(InFolder("models/ring.var"));
    // The fixture's memory already names a folder, so an untouched one is needed to count as a
    // first use.
    FileDialogMemory fresh;
    AnswerWith(QString(), false);
    RunOpenDialog(nullptr, fresh);
    EXPECT_EQ(seen.folder, InFolder("models"));
    // FileName is a global that outlives the test; left set, it could decide where a later test's
    // dialog starts.
    FileName.clear();
}

TEST_F(FileDialogOnScreen, StartsWhereThePreviousChoiceWas) {
    QDir(QString::fromStdString(folder.path().string())).mkdir(QStringLiteral("inner"));
    // The typed name leads into a subfolder, so the remembered folder differs from the one the
    // dialog started in. With the same folder, a memory that was never updated would go unnoticed.
    AnswerWith(QStringLiteral("inner/first"));
    RunSaveDialog(nullptr, memory);
    EXPECT_EQ(memory.folder, InFolder("inner"));
    EXPECT_EQ(memory.name, QStringLiteral("first.var"));

    // The second dialog is opened only to see where it starts, then cancelled.
    AnswerWith(QString(), false);
    EXPECT_EQ(RunSaveDialog(nullptr, memory), std::nullopt);
    EXPECT_EQ(seen.folder, InFolder("inner"));
    EXPECT_EQ(seen.typedName, QStringLiteral("first.var"));
}

TEST_F(FileDialogOnScreen, AnExportOffersItsKindAndStartsWhereThePreviousChoiceWas) {
    QDir(QString::fromStdString(folder.path().string())).mkdir(QStringLiteral("movies"));
    AnswerWith(QStringLiteral("movies/clip"));
    const std::optional<std::string> chosen = RunMovieDialog(nullptr, memory);
    // The suffix comes from the export kind: clip becomes clip.mp4, not clip.var.
    EXPECT_EQ(chosen, std::optional<std::string>(ToEightBit(InFolder("movies/clip.mp4"))));
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.title, QStringLiteral("Export Movie"));
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("MP4 movies (*.mp4)")});

    AnswerWith(QString(), false);
    EXPECT_EQ(RunMovieDialog(nullptr, memory), std::nullopt);
    EXPECT_EQ(seen.folder, InFolder("movies"));
    // The proposed name includes the suffix that was added to the typed clip, since the memory
    // holds the final choice.
    EXPECT_EQ(seen.typedName, QStringLiteral("clip.mp4"));
}

}  // namespace
}  // namespace quendrel::platform
