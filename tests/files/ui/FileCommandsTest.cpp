// SPDX-License-Identifier: GPL-3.0-or-later
// Open, Save and Save As with the start file: their effect on the window and
// the shared state, and what each failure leaves behind.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "files/Commentary.h"
#include "files/FileTestSupport.h"
#include "files/ModelFile.h"
#include "files/StoredModelName.h"
#include "model/Global.h"
#include "model/NumberText.h"
#include "support/ui/CurrentFolder.h"
#include "support/ui/MainWindowFixture.h"
#include "widgets/GridCells.h"

namespace quendrel::testing {
namespace {

// Runs Open, Save and Save As on a window started either on the spiral or on a copied Ring.var. A
// test queues the dialog and question answers first, then calls the command directly or triggers
// its menu item. The outcome is read from globals such as FileName and StepNumber, the widgets,
// the seam's recorded errors and questions, and the bytes on disk. A start file has to be laid out
// before the window starts if the start is to use it. RecordBytes shows the model as it was last
// packed or read, so it lags behind variables changed since then.
std::string RecordBytes() {
    return std::string(ModelRecord.begin(), ModelRecord.end());
}

class FileCommands : public MainWindowFixture {
  protected:
    // Queues the outcome of one file dialog; nullopt stands for a cancelled one. A command that
    // opens a dialog takes the answer from the queue, so this has to come before the command.
    void Choose(const std::optional<std::string>& answer) {
        seam().fileDialogAnswers.push_back(answer);
    }
    // Starts on the spiral: no start file.
    TMainForm& StartOnSpiral() { return Start(); }
    // Starts with the test model loaded from Ring.var.
    TMainForm& StartOnModel() {
        ring_ = CopyTestModel("Ring.var");
        // The start file must name the model before Start() runs, otherwise the window would come
        // up on the spiral.
        LayOutStartFile(ring_);
        return Start();
    }
    const std::string& ring() const { return ring_; }

  private:
    // Full name of the copied model, for comparing with FileName and the start file. It stays
    // empty until StartOnModel has run.
    std::string ring_;
};

// --- Open -----------------------------------------------------------------------

TEST_F(FileCommands, OpenLoadsTheModelAndRecordsItInTheStartFile) {
    TMainForm& form = StartOnSpiral();
    // The second argument also copies the commentary, which the memo check further down relies on.
    const std::string model = CopyTestModel("Lattice.var", true);
    // The counter and its label are moved away from 0 so that the reset by Open can be seen in
    // both.
    StepNumber = 41;
    form.LTime->setText("41");
    Choose(model);
    form.Open1Click();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_FALSE(SpiralMode);
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_TRUE(form.Null00->isEnabled());
    EXPECT_EQ(FileName, model);
    EXPECT_EQ(StartFileName, model);
    EXPECT_EQ(StartFileContent(), model) << "the full name, no line end";
    EXPECT_EQ(form.FName->text().toStdString(), model);
    EXPECT_EQ(StepNumber, 0);
    EXPECT_EQ(form.LTime->text(), "0");
    EXPECT_EQ(TimeStep, 0.001L);
    EXPECT_EQ(form.EditDT->text(), "0.001");
    // The cell holds text, so the loaded number goes through the same formatting before the two
    // are compared.
    EXPECT_EQ(CellText(*form.DaonsTable, 1, 1).toStdString(), FormatGeneral(PosX[1]));
    EXPECT_TRUE(form.Comment->toPlainText().startsWith("A jittered"));
    // Open must bring the view and the next positions in line with the loaded ones, not just fill
    // the position arrays. One point of each stands as a sample.
    EXPECT_EQ(ViewX[3], PosX[3]);
    EXPECT_EQ(NewPosZ[3], PosZ[3]);
}

TEST_F(FileCommands, OpenEnablesNull00AfterItWasDisabled) {
    TMainForm& form = StartOnSpiral();
    // Disabled by hand, so the check shows that Open itself enables the button rather than finding
    // it enabled.
    form.Null00->setEnabled(false);
    Choose(CopyTestModel("Lattice.var"));
    form.Open1Click();
    EXPECT_TRUE(form.Null00->isEnabled());
}

TEST_F(FileCommands, CancelledOpenChangesNothing) {
    TMainForm& form = StartOnSpiral();
    Choose(std::nullopt);
    form.Open1Click();
    EXPECT_TRUE(SpiralMode);
    EXPECT_FALSE(form.Go->isEnabled());
    EXPECT_EQ(FileName, "ThetraSpiral");
    EXPECT_EQ(form.FName->text(), "File Name");
}

TEST_F(FileCommands, OpenOfAReadOnlyModelLoadsIt) {
    TMainForm& form = StartOnSpiral();
    const std::string model = CopyTestModel("Locked.var");
    // Mode 0444 lets the owner read but not write. Loading must not ask for write access, and the
    // start file still records the model.
    ASSERT_EQ(::chmod(model.c_str(), 0444), 0);
    Choose(model);
    form.Open1Click();
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(TimeStep, 0.001L);
    EXPECT_EQ(StartFileContent(), model);
}

// The memo shows the commentary of the model now in memory: none means empty,
// not the notes of the model before.
TEST_F(FileCommands, OpenWithoutCommentaryEmptiesTheMemo) {
    LayOutStartFile(CopyTestModel("Ring.var", true));
    TMainForm& form = Start();
    ASSERT_TRUE(form.Comment->toPlainText().startsWith("A jittered"));
    Choose(CopyTestModel("Lattice.var", false));
    form.Open1Click();
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(form.Comment->toPlainText(), "");
    // Refilling the memo from a load does not count as a change by the user. If it did, the next
    // Open or exit would ask about text nobody typed.
    EXPECT_FALSE(form.CommentChanged);
    EXPECT_TRUE(seam().questions.empty());
}

// One file that Open cannot load. The name is used both for the file in the test's folder and for
// the test case, "file" holds the content to write under it, and "error" is the exact message
// expected.
struct FailedOpen {
    const char* name;
    const char* file;  // in the test's folder; "" for one that does not exist
    const char* error;
};

class OpenFailure : public FileCommands, public ::testing::WithParamInterface<FailedOpen> {};

// The chosen name is taken before the read fails; the model, the start file
// and StartFileName are left as they were.
TEST_P(OpenFailure, KeepsTheModelAndTheStartFileButShowsTheChosenName) {
    TMainForm& form = StartOnModel();
    const std::string chosen = files().File(GetParam().name);
    // Empty content means no file is created. Missing.var is therefore not found, while Short.var
    // exists with 16 bytes, far fewer than the 3784 of a saved model, and fails during the read.
    if (*GetParam().file != '\0') {
        WriteWholeFile(chosen, GetParam().file);
    }
    TimeStep = 0.75L;  // a model change the failed Open must not undo
    Choose(chosen);
    form.Open1->trigger();

    EXPECT_EQ(seam().errors, std::vector<std::string>{GetParam().error});
    EXPECT_FALSE(SpiralMode);
    EXPECT_TRUE(form.Go->isEnabled());
    EXPECT_TRUE(form.Null00->isEnabled());
    EXPECT_EQ(FileName, chosen);
    EXPECT_EQ(form.FName->text().toStdString(), chosen);
    // StartFileName and the start file change only after a successful read, so the next start
    // still finds the model that was loaded last.
    EXPECT_EQ(StartFileName, ring());
    EXPECT_EQ(StartFileContent(), ring());
    EXPECT_EQ(TimeStep, 0.75L);

    // The next paint puts FileName back; the field keeps the chosen name.
    form.FormPaint();
    EXPECT_EQ(FileName, ring());
    EXPECT_EQ(form.FName->text().toStdString(), chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailure,
    ::testing::Values(FailedOpen{"Short.var", "only a few bytes", "Read beyond end of file."},
                      FailedOpen{"Missing.var", "", "File not found."}),
    [](const ::testing::TestParamInfo<FailedOpen>& info) {
        // GoogleTest allows no dot in a test name, so the extension is cut off: "Short.var"
        // becomes "Short".
        return std::string(info.param.name).substr(0, std::string(info.param.name).find('.'));
    });

TEST_F(FileCommands, OpenFromTheSpiralThatFailsLeavesTheSpiralModelAlone) {
    TMainForm& form = StartOnSpiral();
    Choose(files().File("Missing.var"));
    form.Open1->trigger();
    // The failed Open has already left spiral mode, although no model was read. The start file
    // stays empty because no model was loaded to record.
    EXPECT_FALSE(SpiralMode);
    EXPECT_EQ(StartFileName, "");
    EXPECT_EQ(StartFileContent(), "");
}

// --- Save -----------------------------------------------------------------------

TEST_F(FileCommands, SaveInSpiralModeDoesNothing) {
    TMainForm& form = StartOnSpiral();
    form.Save1Click();
    form.Saveas1Click();  // no dialog: none is queued, and asking would fail the test
    EXPECT_TRUE(seam().errors.empty());
    // "ThetraSpiral" is the FileName of the spiral, a relative name, so a Save that went ahead
    // would leave the file in the current folder.
    EXPECT_FALSE(std::filesystem::exists("ThetraSpiral"));
    EXPECT_EQ(StartFileContent(), "");
}

TEST_F(FileCommands, SaveWritesTheModelToFileNameAndLeavesTheStartFileAlone) {
    TMainForm& form = StartOnModel();
    // Memory now differs from Ring.var on disk, so the written file can match only if Save packs
    // the current values.
    TimeStep = 0.5L;
    PosX[4] = 9;
    StepNumber = 7;
    form.LTime->setText("7");
    form.Save1Click();

    EXPECT_TRUE(seam().errors.empty());
    const std::string written = ReadWholeFile(FileName);
    // The size of a whole model record. A shorter file would fail to load with "Read beyond end of
    // file."
    EXPECT_EQ(written.size(), 3784u);
    EXPECT_EQ(written, RecordBytes());
    EXPECT_EQ(StartFileContent(), ring());
    EXPECT_EQ(StartFileName, ring());
    EXPECT_EQ(form.LTime->text(), "7");
    EXPECT_FALSE(std::filesystem::exists(files().File("Ring.txt")));

    ReadModelFile(FileName);
    // Cleared between reading and unpacking, so the 0.5 checked below can only come from the
    // record read back from the file.
    TimeStep = 0;
    UnpackModelRecord();
    EXPECT_EQ(TimeStep, 0.5L);
    EXPECT_EQ(PosX[4], 9);
}

TEST_F(FileCommands, SaveAsWritesUnderTheChosenNameAndRecordsIt) {
    TMainForm& form = StartOnModel();
    const std::string target = files().File("Renamed.var");
    StepNumber = 12;
    form.LTime->setText("12");
    Choose(target);
    form.Saveas1Click();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(FileName, target);
    EXPECT_EQ(form.FName->text().toStdString(), target);
    EXPECT_EQ(StartFileName, target);
    EXPECT_EQ(StartFileContent(), target);
    EXPECT_EQ(ReadWholeFile(target), RecordBytes());
    EXPECT_EQ(ReadWholeFile(target), ReadWholeFile(ring())) << "the model is unchanged";
    // Save As leaves the step count alone, whereas Open sets it back to 0.
    EXPECT_EQ(form.LTime->text(), "12");
    EXPECT_EQ(StepNumber, 12);
    EXPECT_FALSE(std::filesystem::exists(files().File("Renamed.txt")));
}

TEST_F(FileCommands, CancelledSaveAsChangesNothing) {
    TMainForm& form = StartOnModel();
    Choose(std::nullopt);
    form.Saveas1Click();
    EXPECT_EQ(FileName, ring());
    EXPECT_EQ(form.FName->text().toStdString(), ring());
    EXPECT_EQ(StartFileContent(), ring());
}

TEST_F(FileCommands, FailedSaveAsKeepsTheNewNameButNotInTheStartFile) {
    TMainForm& form = StartOnModel();
    // The parent folder does not exist, so the file cannot be created.
    const std::string target = files().File("no-such-folder/Renamed.var");
    Choose(target);
    form.Saveas1->trigger();
    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(FileName, target);
    EXPECT_EQ(form.FName->text().toStdString(), target);
    // The name is taken before the write and the start file is updated only after it, so a failure
    // in between leaves the two apart: FileName holds the target, StartFileName still the ring.
    EXPECT_EQ(StartFileName, ring());
    EXPECT_EQ(StartFileContent(), ring());
}

// A name in a folder the user may not write to is refused before anything is
// asked or written: the error names the file and its folder, and the model
// keeps its name.
TEST_F(FileCommands, SaveAsRefusesAFolderThatCannotBeWritten) {
    namespace fs = std::filesystem;
    TMainForm& form = StartOnModel();
    const TempFolder place;
    // The child without privileges needs execute permission on this outer folder to reach the
    // folders below it. It gets no right to list or write here.
    fs::permissions(place.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path base = place.path() / "user";
    const fs::path locked = base / "examples";
    fs::create_directories(locked);
    // Mode 0555 allows listing and entering but no new files, which is the state Save As has to
    // detect.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const std::string chosen = (locked / "mine.var").string();
    Choose(chosen);

    // Root ignores permission bits, so the command has to run without privileges for the folder to
    // count as locked. The child works on its own copy of memory, so its findings come back as a
    // string: empty when all is well, otherwise the first thing that went wrong.
    EXPECT_UNPRIVILEGED_OK(RunUnprivileged(base, [&]() -> std::string {
        form.Saveas1->trigger();
        const std::string refusal =
            "Cannot save " + chosen + ": its folder " + locked.string() + " cannot be written.";
        if (seam().errors != std::vector<std::string>{refusal})
            return "errors: " + (seam().errors.empty() ? "none" : seam().errors.front());
        if (!seam().questions.empty())
            return "asked: " + seam().questions.front();
        if (FileName != ring())
            return "the model took the name " + FileName;
        if (fs::exists(chosen))
            return "written";
        return "";
    }));
    seam().fileDialogAnswers.clear();  // the child took the answer in its own copy
}

// --- Save As takes the notes shown with it -----------------------------------------

struct CarriedNotesCase {
    const char* name;
    const char* there;  // the commentary beside the new name; nullptr for none
    bool replace;       // the answer when it differs from the notes shown
};

class SaveAsOfAnExample : public FileCommands,
                          public ::testing::WithParamInterface<CarriedNotesCase> {
  protected:
    void TearDown() override {
        // This global outlives the window, so it is cleared here; a later test would otherwise
        // still see this test's folder.
        ExampleModelsFolder.clear();
        FileCommands::TearDown();
    }
    // Opens lattice60 from a folder of examples; returns its notes.
    QString OpenExample() {
        const std::filesystem::path examples = files().File("examples");
        std::filesystem::create_directory(examples);
        // The notes are found beside the model under the same stem, so both files have to be
        // copied for the memo to be filled.
        for (const char* file : {"lattice60.var", "lattice60.txt"})
            std::filesystem::copy_file(ModelsDir() / file, examples / file);
        ExampleModelsFolder = examples.string();
        Choose((examples / "lattice60.var").string());
        form().OpenExample1->trigger();
        return form().Comment->toPlainText();
    }
};

// The model and the notes shown are stored together under the new name: a
// different commentary there is replaced only with the user's leave, and one
// that is kept leaves the memo's text unsaved, so that leaving asks.
TEST_P(SaveAsOfAnExample, WritesTheNotesShownBesideTheNewName) {
    const CarriedNotesCase& c = GetParam();
    StartOnSpiral();
    const QString shown = OpenExample();
    ASSERT_TRUE(shown.startsWith("A jittered"));
    const std::string mine = files().File("mine.var");
    const std::string notes = files().File("mine.txt");
    if (c.there != nullptr)
        WriteWholeFile(notes, c.there);
    // A question is expected only when a commentary is there and its text is not the one shown.
    // With nullptr this is false and no answer is queued; with "MY NOTES" against a text starting
    // "A jittered" it is true and one answer is needed.
    const bool differs = c.there != nullptr && shown != c.there;
    if (differs)
        seam().yesNoAnswers.push_back(c.replace);
    Choose(mine);
    form().Saveas1->trigger();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(FileName, mine);
    EXPECT_EQ(StartFileContent(), mine);
    EXPECT_EQ(seam().questions,
              differs ? std::vector<std::string>{notes + " already exists. Replace it?"}
                      : std::vector<std::string>{});
    // True only when the user was asked and said No. For OtherNotesKept, differs is true and
    // replace false, so the file must still hold "MY NOTES" and the memo's text must count as
    // unsaved.
    const bool kept = differs && !c.replace;
    // Read through LoadCommentary so that decoded text, not raw file bytes, is compared with the
    // memo. The shift turns MiB into bytes: 1 << 20 is 1048576.
    const std::optional<std::string> stored =
        LoadCommentary(notes, CodePage::Windows1252, kDefaultCommentaryMaxMiB << 20);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, kept ? std::string(c.there) : shown.toStdString());
    EXPECT_EQ(form().Comment->toPlainText(), shown);
    EXPECT_EQ(form().SavedComment() == shown, !kept) << "unsaved notes are offered on leaving";
}

INSTANTIATE_TEST_SUITE_P(Notes, SaveAsOfAnExample,
                         ::testing::Values(CarriedNotesCase{"NoneThere", nullptr, false},
                                           CarriedNotesCase{"OtherNotesReplaced", "MY NOTES", true},
                                           CarriedNotesCase{"OtherNotesKept", "MY NOTES", false}),
                         [](const ::testing::TestParamInfo<CarriedNotesCase>& info) {
                             return info.param.name;
                         });

// Notes kept beside the new name leave the memo's text to be offered at exit.
TEST_F(FileCommands, ExitAfterKeepingOtherNotesOffersTheMemo) {
    TMainForm& form = StartOnModel();
    form.Comment->setPlainText("notes of the ring");
    // Makes the memo count as saved before Save As, so the offer at the end can only come from the
    // other notes having been kept.
    form.SetSavedComment("notes of the ring");
    WriteWholeFile(files().File("mine.txt"), "MY NOTES");
    seam().yesNoAnswers.push_back(false);
    Choose(files().File("mine.var"));
    form.Saveas1->trigger();
    seam().yesNoCancelAnswers.push_back(platform::Reply::Cancel);
    // After Cancel the offer returns false, which tells the caller not to go on with leaving.
    EXPECT_FALSE(form.OfferCommentarySave());
    EXPECT_EQ(seam().questions.back(), "The text was changed. Save now?");
    EXPECT_EQ(ReadWholeFile(files().File("mine.txt")), "MY NOTES");
}

// --- Save never writes to a name the program made up or could not open -----------

class SaveWithoutAFileToWriteTo;

// A way into a state where FileName names no file that Save may write to. The step is a plain
// function pointer, which a lambda without captures converts to.
struct UnnamedCase {
    const char* name;
    // Brings the window into the state; returns the name Save must not write.
    std::string (*enter)(SaveWithoutAFileToWriteTo& test);
};

// The using declarations make protected fixture members public, because the lambdas in the case
// table are not members and could not call them otherwise.
class SaveWithoutAFileToWriteTo : public FileCommands,
                                  public ::testing::WithParamInterface<UnnamedCase> {
  public:
    using FileCommands::Choose;
    using FileCommands::files;
    using FileCommands::form;
    using FileCommands::LayOutStartFile;
    using FileCommands::Start;
    using FileCommands::StartFilePath;
    using FileCommands::StartOnModel;
    using FileCommands::StartOnSpiral;
    using SeamFixture::seam;
};

// Save asks for a name as Save As does and writes only there: the model goes
// to the chosen file, which becomes the current and the last model.
TEST_P(SaveWithoutAFileToWriteTo, AsksForANameAsSaveAsDoes) {
    const ScopedCurrentFolder elsewhere;  // where a relative name would be written
    const std::string avoided = GetParam().enter(*this);
    // Save does nothing in spiral mode, so each state must have left it before the command is
    // tried.
    ASSERT_FALSE(SpiralMode);
    ASSERT_TRUE(seam().errors.empty());
    const std::string target = files().File("Chosen.var");
    Choose(target);
    form().Save1->trigger();

    EXPECT_TRUE(seam().fileDialogAnswers.empty()) << "Save did not ask for a name";
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_FALSE(std::filesystem::exists(avoided)) << avoided;
    // Packs the variables afresh, so the file is compared with the model in memory and not merely
    // with what the record held after Save.
    PackModelRecord();
    EXPECT_EQ(ReadWholeFile(target), RecordBytes());
    EXPECT_EQ(FileName, target);
    EXPECT_EQ(form().FName->text().toStdString(), target);
    EXPECT_EQ(StartFileContent(), target);

    // From then on Save writes to the chosen file without asking.
    PosX[1] = 42;
    form().Save1->trigger();
    EXPECT_EQ(ReadWholeFile(target), RecordBytes());
}

INSTANTIATE_TEST_SUITE_P(
    States, SaveWithoutAFileToWriteTo,
    ::testing::Values(UnnamedCase{"StartFileNamesAMissingModel",
                                  [](SaveWithoutAFileToWriteTo& test) {
                                      const std::string missing =
                                          test.files().File("Unmounted.var");
                                      test.LayOutStartFile(missing);
                                      test.Start();
                                      return missing;
                                  }},
                      UnnamedCase{"TaonsWithAMissingModel",
                                  [](SaveWithoutAFileToWriteTo& test) {
                                      test.StartOnModel();
                                      const std::string missing = test.files().File("Gone.var");
                                      // The start file is changed only after the window has
                                      // started on a good model, so it is Daons1 that meets the
                                      // missing name.
                                      test.LayOutStartFile(missing);
                                      test.form().Daons1->trigger();
                                      return missing;
                                  }},
                      UnnamedCase{"TaonsWithoutAStartFile",
                                  [](SaveWithoutAFileToWriteTo& test) {
                                      test.StartOnSpiral();
                                      // Removed after the start, so that Daons1 finds no start
                                      // file at all. FileName then stays "ThetraSpiral", whereas
                                      // with an empty start file it becomes the title returned by
                                      // the next case.
                                      std::filesystem::remove(test.StartFilePath());
                                      test.form().Daons1->trigger();
                                      return std::string("ThetraSpiral");
                                  }},
                      UnnamedCase{"TaonsWithAnEmptyStartFile",
                                  [](SaveWithoutAFileToWriteTo& test) {
                                      test.StartOnSpiral();
                                      test.form().Daons1->trigger();
                                      return std::string("This is a stabil structur of taons");
                                  }},
                      UnnamedCase{"AfterAFailedOpen",
                                  [](SaveWithoutAFileToWriteTo& test) {
                                      test.StartOnModel();
                                      const std::string unreadable =
                                          test.files().File("Missing.var");
                                      test.Choose(unreadable);
                                      test.form().Open1->trigger();
                                      // The failed Open is only the way into this state. Its error
                                      // is dropped because the test requires an empty list before
                                      // it tries Save.
                                      test.seam().errors.clear();
                                      return unreadable;
                                  }}),
    [](const ::testing::TestParamInfo<UnnamedCase>& info) { return info.param.name; });

TEST_F(FileCommands, SaveOfAMissingModelWithTheNameCancelledWritesNothing) {
    const std::string missing = files().File("Unmounted.var");
    LayOutStartFile(missing);
    TMainForm& form = Start();
    Choose(std::nullopt);
    form.Save1->trigger();
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The missing file's name is kept in FileName and in the start file, although the window shows
    // "The easy square" instead. Cancelling must leave all three as they were.
    EXPECT_EQ(FileName, missing);
    EXPECT_EQ(form.FName->text(), "The easy square");
    EXPECT_EQ(StartFileContent(), missing);
}

TEST_F(FileCommands, SaveAfterAFailedOpenWritesTheModelBackOnceThePaintHasRestoredItsName) {
    TMainForm& form = StartOnModel();
    Choose(files().File("Missing.var"));
    form.Open1->trigger();
    seam().errors.clear();
    // The paint puts FileName back to Ring.var, so Save has a file to write to. Without it the
    // state would be that of AfterAFailedOpen, where Save asks for a name.
    form.FormPaint();
    TimeStep = 0.25L;
    form.Save1->trigger();  // no name asked: none is queued
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(ReadWholeFile(ring()), RecordBytes());
    EXPECT_FALSE(std::filesystem::exists(files().File("Missing.var")));
}

TEST_F(FileCommands, MenuItemsRunTheCommands) {
    TMainForm& form = StartOnSpiral();
    const std::string model = CopyTestModel("Lattice.var");
    Choose(model);
    // Goes through the menu action instead of calling Open1Click, so the connection between the
    // two is tested as well.
    form.Open1->trigger();
    EXPECT_EQ(FileName, model);
    const std::string target = files().File("Other.var");
    Choose(target);
    form.Saveas1->trigger();
    EXPECT_EQ(StartFileContent(), target);
}

}  // namespace
}  // namespace quendrel::testing
