// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the model in the main window: a run, bit for bit, and each
// undoable command, with the start file that Open and the figures rewrite.

#include "history/ui/ModelUndo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUndoStack>

#include "dynamics/Energy.h"
#include "dynamics/ui/EnergyWindow.h"
#include "editor/ui/EditDlg.h"
#include "history/ui/ProgramSnapshot.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "model/NumberText.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/MenuText.h"

namespace quendrel {
namespace {

using testing::ReadWholeFile;

// Gives each test a main window together with an editor dialog that the global EditDlg points to.
// A test opens the window with a test model, acts through its widgets or handlers, then triggers
// the undo and redo actions. It judges the result by captured state, by the entries on the undo
// stack, by the start file on disk or by the energy window's series. The model itself lives in
// globals such as StepNumber, PosX and EnergyMoved, so a window has to be open before Undo() or
// Run() is used.
class ModelUndoTest : public testing::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        editor_ = std::make_unique<TEditDlg>();
        // The global holds only a plain pointer; editor_ keeps the ownership.
        EditDlg = editor_.get();
    }
    void TearDown() override {
        // The base class is torn down first, while EditDlg still points to a living dialog. The
        // global is then cleared before the dialog is destroyed, so it never points to freed
        // memory.
        MainWindowFixture::TearDown();
        EditDlg = nullptr;
        editor_.reset();
    }

    ModelUndo& Undo() { return *form().Undo; }

    // Runs the given number of steps.
    void Run(int steps) {
        // The click that ends the run is arranged before the one that starts it, because the click
        // on Go returns only after the run: tests read StepNumber directly afterwards.
        testing::ClickGoInStep(form(), steps);
        form().Go->click();
    }

  private:
    std::unique_ptr<TEditDlg> editor_;
};

TEST_F(ModelUndoTest, AnEditMenuBetweenFileAndViewWithTheKeysOfUndoAndRedo) {
    TMainForm& form = OpenWindowWithTestModel();
    ModelUndo& undo = Undo();
    const QList<QAction*> menus = form.menuBar()->actions();
    // An assertion that stops the test, because the next lines index up to menus[2].
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(testing::MenuText(menus[0]), "File");
    EXPECT_EQ(testing::MenuText(menus[1]), "Edit");
    EXPECT_EQ(testing::MenuText(menus[2]), "View");
    // The whole list is compared, so a further shortcut or another order fails as well.
    EXPECT_EQ(undo.UndoAction()->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    EXPECT_EQ(undo.RedoAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    // Opening a model leaves nothing to undo.
    EXPECT_FALSE(undo.UndoAction()->isEnabled());
    // back() makes this a check of position too: the entry has to be the last one in the View
    // menu.
    EXPECT_EQ(testing::MenuText(form.View1->actions().back()), "History");
}

TEST_F(ModelUndoTest, ARunIsUndoneBitForBitAndRedone) {
    TMainForm& form = OpenWindowWithTestModel();
    const ModelState before = ModelState::Capture();
    Run(25);
    const ModelState after = ModelState::Capture();
    ASSERT_EQ(StepNumber, 25);
    EXPECT_EQ(testing::MenuText(Undo().UndoAction()), "Undo Run of 25 steps");

    Undo().UndoAction()->trigger();
    // FirstDifference gives an empty text when the two states agree, so a failure prints what
    // differs.
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    // The label is checked besides the state, since undo has to refresh the window and not only
    // the globals.
    EXPECT_EQ(form.LTime->text(), "0");
    EXPECT_EQ(testing::MenuText(Undo().RedoAction()), "Redo Run of 25 steps");

    Undo().RedoAction()->trigger();
    EXPECT_EQ(FirstDifference(ModelState::Capture(), after), "");
    EXPECT_TRUE(seam().errors.empty());
}

// A long commentary is kept once however many entries cover it: snapshots of
// the same text share one buffer, and a changed text is the only new copy.
TEST_F(ModelUndoTest, SnapshotsShareACommentaryTheUserDidNotChange) {
    TMainForm& form = OpenWindowWithTestModel();
    // 1 << 20 is 1,048,576 characters, a size at which a copy for each entry would matter.
    const QString notes(1 << 20, QChar(u'n'));
    form.Comment->setPlainText(notes);
    // Makes the present text the saved one too, so both commentaries of a snapshot can share the
    // one buffer.
    form.SetSavedComment(form.Comment->toPlainText());
    std::vector<ProgramSnapshot> entries;
    for (int k = 0; k < 20; ++k) {
        Run(1);
        entries.push_back(ProgramSnapshot::Capture(form));
    }
    for (const ProgramSnapshot& entry : entries) {
        // constData() gives the address of the characters, so this compares buffers and not texts.
        // Two equal texts in separate buffers would fail.
        EXPECT_EQ(entry.commentary.constData(), entries.front().commentary.constData());
        EXPECT_EQ(entry.savedCommentary.constData(), entries.front().commentary.constData());
    }
    form.Comment->appendPlainText(QStringLiteral("changed"));
    const ProgramSnapshot changed = ProgramSnapshot::Capture(form);
    EXPECT_NE(changed.commentary.constData(), entries.front().commentary.constData());
    // Only the present commentary got a new buffer; the saved one still uses that of the first
    // entries.
    EXPECT_EQ(changed.savedCommentary.constData(), entries.front().commentary.constData());
    // A second capture without an edit in between has to reuse the new buffer instead of copying
    // again.
    EXPECT_EQ(ProgramSnapshot::Capture(form).commentary.constData(),
              changed.commentary.constData());
}

TEST_F(ModelUndoTest, UndoOfACooledAndAWarmedRunTakesTheEnergyMovedBack) {
    TMainForm& form = OpenWindowWithTestModel();
    const EnergyTransfers start = EnergyMoved;
    form.Cool->setChecked(true);
    Run(12);
    const EnergyTransfers cooled = EnergyMoved;
    // Makes sure that cooling moved energy at all; otherwise the comparisons after the undo would
    // hold even if undo ignored these totals.
    ASSERT_FALSE(SameBits(cooled.removedByCooling, start.removedByCooling));
    form.Cool->setChecked(false);
    form.Warm->setChecked(true);
    Run(9);
    ASSERT_FALSE(SameBits(EnergyMoved.addedByWarming, cooled.addedByWarming));
    const EnergyTransfers warmed = EnergyMoved;

    // Takes back the warmed run only, so both totals have to equal those noted between the two
    // runs.
    Undo().UndoAction()->trigger();
    EXPECT_TRUE(SameBits(EnergyMoved.removedByCooling, cooled.removedByCooling));
    EXPECT_TRUE(SameBits(EnergyMoved.addedByWarming, cooled.addedByWarming));
    EXPECT_TRUE(form.Warm->isChecked()) << "undo leaves the window's switches";
    Undo().UndoAction()->trigger();
    EXPECT_TRUE(SameBits(EnergyMoved.removedByCooling, start.removedByCooling));
    EXPECT_TRUE(SameBits(EnergyMoved.addedByWarming, start.addedByWarming));

    // Redo goes forward in the original order, first the cooled run and then the warmed one, so
    // the totals of the end are due only after both.
    Undo().RedoAction()->trigger();
    Undo().RedoAction()->trigger();
    EXPECT_TRUE(SameBits(EnergyMoved.removedByCooling, warmed.removedByCooling));
    EXPECT_TRUE(SameBits(EnergyMoved.addedByWarming, warmed.addedByWarming));
    EXPECT_TRUE(seam().errors.empty());
}

TEST_F(ModelUndoTest, UndoIsDisabledWhileARunGoesOnAndCommandsOfTheRunArePartOfIt) {
    TMainForm& form = OpenWindowWithTestModel();
    const ModelState before = ModelState::Capture();
    const std::string other = CopyTestModel("other.var");
    bool disabledDuringRun = false;
    // The callback works inside the run: it acts in round 3, lets the run go on until round 6,
    // then clicks Go to stop it and returns false to end the calls.
    testing::MessageRounds::Each([&](int round) {
        if (round == 3) {
            disabledDuringRun = !Undo().UndoAction()->isEnabled();
            Undo().UndoAction()->trigger();  // does nothing
            form.EditDT->setText("0.002");
            // setText() clears the modified flag of a QLineEdit, so it has to be set by hand to
            // pass for typing.
            form.EditDT->setModified(true);  // as typed
            form.ParameterFieldExit(form.EditDT);
            // The answer has to be waiting before Open1Click asks for a file.
            seam().fileDialogAnswers.push_back(other);
            form.Open1Click();
        }
        if (round < 6)
            return true;
        form.Go->click();
        return false;
    });
    form.Go->click();
    EXPECT_TRUE(disabledDuringRun);
    // The typed value and the Open would each make an entry outside a run; here they and the run
    // share one.
    EXPECT_EQ(Undo().Stack().count(), 1);
    EXPECT_EQ(FileName, other);

    Undo().UndoAction()->trigger();
    // A single undo therefore has to take back the steps, the typed value and the opened model,
    // along with the file name and the start file.
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    EXPECT_EQ(FileName, modelFile());
    EXPECT_EQ(ReadWholeFile(StartFilePath()), modelFile());
}

// One undoable command: what it does to the window, and its entry's text.
struct CommandCase {
    // Also the suffix of the test's name, and the key by which the tests choose a file answer.
    std::string name;
    // The last argument is the path of a second model file; of the cases below only Taons uses it.
    std::function<void(TMainForm&, testing::MainWindowFixture&, const std::string& other)> act;
    std::string entry;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoableCommand : public ModelUndoTest, public ::testing::WithParamInterface<CommandCase> {
  protected:
    void QueueFileAnswer(const std::string& name) { seam().fileDialogAnswers.push_back(name); }
};

TEST_P(UndoableCommand, IsOneEntryThatUndoAndRedoPutBack) {
    TMainForm& form = OpenWindowWithTestModel();
    Run(4);  // velocities that are not zero
    const std::string other = CopyTestModel("other.var");
    const ProgramSnapshot before = ProgramSnapshot::Capture(form);
    const std::string startBefore = ReadWholeFile(StartFilePath());
    // The run above has already made an entry, so the command's own is counted relative to this.
    const int entries = Undo().Stack().count();
    // These two commands ask for a file name, so the answer is queued before they act: other.var
    // to open, rest.var for the velocity reset.
    if (GetParam().name == "VelocityReset" || GetParam().name == "Open")
        QueueFileAnswer(files().File(GetParam().name == "Open" ? "other.var" : "rest.var"));

    GetParam().act(form, *this, other);
    const ProgramSnapshot after = ProgramSnapshot::Capture(form);
    const std::string startAfter = ReadWholeFile(StartFilePath());
    // Without a change, the comparisons after undo and redo would prove nothing.
    ASSERT_FALSE(after == before) << "the command changed nothing";
    ASSERT_EQ(Undo().Stack().count(), entries + 1);
    EXPECT_EQ(testing::MenuText(Undo().UndoAction()),
              "Undo " + QString::fromStdString(GetParam().entry));

    Undo().UndoAction()->trigger();
    EXPECT_TRUE(ProgramSnapshot::Capture(form) == before);
    EXPECT_EQ(ReadWholeFile(StartFilePath()), startBefore);
    EXPECT_EQ(form.FName->text().toStdString(), before.engine.FileName);

    Undo().RedoAction()->trigger();
    EXPECT_TRUE(ProgramSnapshot::Capture(form) == after);
    EXPECT_EQ(ReadWholeFile(StartFilePath()), startAfter);
    // GoogleTest evaluates the streamed message only on failure, when the list has a front
    // element.
    EXPECT_TRUE(seam().errors.empty()) << seam().errors.front();
}

// The energy window's events so far, and whether it shows the present state
// as the start of a new balance.
int EnergyEvents(const EnergyWindow& window) {
    const std::vector<EnergySample>& samples = window.series().samples();
    return static_cast<int>(std::count_if(samples.begin(), samples.end(),
                                          [](const EnergySample& s) { return s.afterEvent; }));
}

// Expects the newest sample to be an event taken at the present step, with the balance at zero and
// the label showing the same total. The series must not be empty, since back() is used unchecked.
void ExpectPresentStateStartsABalance(const EnergyWindow& window, const char* after) {
    // Adds the caller's text to each failure, which tells the command, its undo and its redo
    // apart.
    SCOPED_TRACE(after);
    const EnergySample& last = window.series().samples().back();
    EXPECT_TRUE(last.afterEvent);
    EXPECT_EQ(last.step, StepNumber);
    EXPECT_EQ(last.total, PresentEnergy().total);
    EXPECT_EQ(window.series().Balance(), 0);
    EXPECT_EQ(window.TotalValue->text().toStdString(), FormatGeneral(last.total));
}

// A command, its undo and its redo each change the energy without cooling or
// warming: the energy window marks each at once and starts its balance again.
TEST_P(UndoableCommand, IsAnEnergyEventAsAreItsUndoAndRedo) {
    TMainForm& form = OpenWindowWithTestModel();
    // Opens the energy window before the run and before EnergyForm is dereferenced.
    form.Energy1->trigger();
    const EnergyWindow& window = *form.EnergyForm;
    Run(4);
    const std::string other = CopyTestModel("other.var");
    if (GetParam().name == "VelocityReset" || GetParam().name == "Open")
        QueueFileAnswer(files().File(GetParam().name == "Open" ? "other.var" : "rest.var"));
    // Counted after the run, so only the events of the command, its undo and its redo add to it.
    const int events = EnergyEvents(window);

    GetParam().act(form, *this, other);
    EXPECT_EQ(EnergyEvents(window), events + 1);
    ExpectPresentStateStartsABalance(window, "the command");
    Undo().UndoAction()->trigger();
    EXPECT_EQ(EnergyEvents(window), events + 2);
    ExpectPresentStateStartsABalance(window, "its undo");
    Undo().RedoAction()->trigger();
    EXPECT_EQ(EnergyEvents(window), events + 3);
    ExpectPresentStateStartsABalance(window, "its redo");
}

// Each of the six cases runs through both parameterised tests, which makes twelve. The names
// become part of the test names, so they have to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Commands, UndoableCommand,
    ::testing::Values(
        CommandCase{"VelocityReset", [](TMainForm& f, auto&, auto&) { f.Null00->click(); },
                    "Velocity reset"},
        CommandCase{"TypedDt",
                    [](TMainForm& f, auto&, auto&) {
                        f.EditDT->setText("0.0125");
                        f.EditDT->setModified(true);  // as typed
                        f.ParameterFieldExit(f.EditDT);
                    },
                    "Typed value"},
        CommandCase{"Scope", [](TMainForm& f, auto&, auto&) { f.Taoscope->setChecked(true); },
                    "Change of scope"},
        CommandCase{"Open", [](TMainForm& f, auto&, auto&) { f.Open1Click(); }, "Open"},
        CommandCase{"Spiral", [](TMainForm& f, auto&, auto&) { f.Spiral1Click(); }, "Spiral"},
        CommandCase{"Taons",
                    [](TMainForm& f, auto&, const std::string& other) {
                        // The start file names another model, which Taons reads.
                        std::filesystem::create_directories(
                            std::filesystem::path(DefaultStartFilePath()).parent_path());
                        testing::WriteWholeFile(DefaultStartFilePath(), other);
                        f.Daons1Click();
                    },
                    "Taons"}),
    [](const auto& info) { return info.param.name; });

// Opens the editor (File > New), submits a new X for points 2 and 3 and ends
// with OK (saving as okName) or Cancel.
void OpenEditorAndSubmitTwice(platform::TestSeam& seam, std::optional<std::string> okName) {
    // Queued before New1Click, which opens the dialog and only returns once it is closed. The cast
    // relies on the editor being the dialog that takes this action.
    seam.modalActions.push_back([&seam, okName](QDialog& modal) {
        auto& editor = static_cast<TEditDlg&>(modal);
        for (int n : {2, 3}) {
            editor.SelectPoint(n);
            // Point 2 gets X = 20 and point 3 gets X = 30, the values the tests look for.
            editor.EditX->setText(QString::number(n * 10));
            editor.Submit->click();
        }
        if (okName) {
            seam.fileDialogAnswers.push_back(*okName);
            editor.OKBtn->click();
        } else {
            editor.CancelBtn->click();
        }
        return editor.result();
    });
    MainForm->New1Click();
}

TEST_F(ModelUndoTest, AfterCancelEachSubmitOfTheEditorIsOneEntry) {
    OpenWindowWithTestModel();
    const Extended x2 = PosX[2], x3 = PosX[3];
    OpenEditorAndSubmitTwice(seam(), std::nullopt);
    ASSERT_EQ(PosX[2], 20);
    ASSERT_EQ(PosX[3], 30);
    // Cancel keeps both submitted values and adds no entry of its own.
    ASSERT_EQ(Undo().Stack().count(), 2);
    EXPECT_EQ(testing::MenuText(Undo().UndoAction()), "Undo Submit");

    // The last Submit goes first: point 3 returns to its old X while point 2 stays at 20 until the
    // second undo.
    Undo().UndoAction()->trigger();
    EXPECT_EQ(PosX[2], 20);
    EXPECT_EQ(PosX[3], x3);
    Undo().UndoAction()->trigger();
    EXPECT_EQ(PosX[2], x2);
}

TEST_F(ModelUndoTest, EachSubmitOfTheEditorIsAnEnergyEvent) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    const int events = EnergyEvents(*form.EnergyForm);
    OpenEditorAndSubmitTwice(seam(), std::nullopt);
    // A lower bound: at least one event for each of the two Submits, with room for others while
    // the editor is open.
    EXPECT_GE(EnergyEvents(*form.EnergyForm), events + 2);
    ExpectPresentStateStartsABalance(*form.EnergyForm, "the editor's Submits");
}

TEST_F(ModelUndoTest, UndoOfARunStartsTheEnergyBalanceAgain) {
    TMainForm& form = OpenWindowWithTestModel();
    form.Energy1->trigger();
    form.Warm->setChecked(true);  // energy added: a balance that is not zero
    Run(6);
    // The balance has to be away from zero first, or its return to zero after the undo would show
    // nothing.
    ASSERT_NE(form.EnergyForm->series().Balance(), 0);
    const int events = EnergyEvents(*form.EnergyForm);
    Undo().UndoAction()->trigger();
    ASSERT_EQ(StepNumber, 0);
    EXPECT_EQ(EnergyEvents(*form.EnergyForm), events + 1);
    ExpectPresentStateStartsABalance(*form.EnergyForm, "the undone run");
}

TEST_F(ModelUndoTest, AfterOkTheWholeOpeningOfTheEditorIsOneEntry) {
    OpenWindowWithTestModel();
    const ModelState before = ModelState::Capture();
    const std::string saved = files().File("edited.var");
    OpenEditorAndSubmitTwice(seam(), saved);
    ASSERT_EQ(FileName, saved);
    // With OK, the two Submits and the saving merge into one entry, where Cancel leaves two.
    ASSERT_EQ(Undo().Stack().count(), 1);
    EXPECT_EQ(testing::MenuText(Undo().UndoAction()), "Undo Editor");

    Undo().UndoAction()->trigger();
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    EXPECT_EQ(FileName, modelFile());
    EXPECT_EQ(ReadWholeFile(StartFilePath()), modelFile());
    EXPECT_TRUE(seam().errors.empty());
}

TEST_F(ModelUndoTest, AChangedCommentaryIsOfferedForSavingBeforeUndoReplacesIt) {
    TMainForm& form = OpenWindowWithTestModel();
    // Gives the undo stack an entry, so that the undo below has something to take back.
    Run(2);
    form.Comment->setPlainText("notes of the run");
    // Queued beforehand, because the question comes up while the undo is being carried out.
    seam().yesNoCancelAnswers.push_back(platform::Reply::Yes);

    Undo().UndoAction()->trigger();

    EXPECT_EQ(seam().questions.size(), 1u);
    // Cuts off the four characters of ".var" and adds ".txt", so a model "a.var" has its
    // commentary in "a.txt".
    EXPECT_EQ(ReadWholeFile(modelFile().substr(0, modelFile().size() - 4) + ".txt"),
              "notes of the run");
}

TEST(RunEntryText, NamesTheStepsWithThousandsSeparators) {
    EXPECT_EQ(RunEntryText(12345), "Run of 12,345 steps");
    // One step takes the singular.
    EXPECT_EQ(RunEntryText(1), "Run of 1 step");
    EXPECT_EQ(RunEntryText(1000000), "Run of 1,000,000 steps");
}

}  // namespace
}  // namespace quendrel
