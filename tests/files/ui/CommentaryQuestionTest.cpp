// SPDX-License-Identifier: GPL-3.0-or-later
// The question "The text was changed. Save now?" with Yes, No and Cancel
// before the program ends and before Open refills the memo: asked only when
// the memo differs from the text last loaded or saved.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "model/Global.h"
#include "support/ui/CurrentFolder.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/MenuText.h"

namespace quendrel::testing {
namespace {

using platform::Reply;

const char* const kQuestion = "The text was changed. Save now?";

class CommentaryQuestion : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ring_ = CopyTestModel("Ring.var");
        LayOutStartFile(ring_);
        Start().show();
        ASSERT_EQ(form().Comment->toPlainText(), "No Comment");
    }

    void Type(const QString& text) {
        form().Comment->moveCursor(QTextCursor::End);
        form().Comment->insertPlainText(text);
    }

    void LeaveMemo() {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(form().Comment, &out);
    }

    // Alt+X: File > Exit closes the window, which ends the program.
    void Exit() { form().Exit1->trigger(); }

    std::string RingCommentary() const { return files().File("Ring.txt"); }
    const std::string& ring() const { return ring_; }

  private:
    std::string ring_;
};

struct ExitCase {
    const char* name;
    Reply reply;
    bool saved;
    bool ends;
};

class ExitWithAChangedText : public CommentaryQuestion,
                             public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitWithAChangedText, AsksOnceAndDoesWhatTheAnswerSays) {
    Type(" and more");
    seam().yesNoCancelAnswers.push_back(GetParam().reply);
    Exit();

    EXPECT_EQ(seam().questions, std::vector<std::string>{kQuestion});
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(form().isVisible(), !GetParam().ends);
    if (GetParam().saved) {
        EXPECT_EQ(ReadWholeFile(RingCommentary()), "No Comment and more");
    } else {
        EXPECT_FALSE(std::filesystem::exists(RingCommentary()));
    }
    EXPECT_EQ(form().Comment->toPlainText(), "No Comment and more");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitWithAChangedText,
    ::testing::Values(ExitCase{"YesSavesAndEnds", Reply::Yes, true, true},
                      ExitCase{"NoEndsWithoutSaving", Reply::No, false, true},
                      ExitCase{"CancelKeepsTheProgramOpen", Reply::Cancel, false, false}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST_F(CommentaryQuestion, AfterCancelTheNextExitAsksAgain) {
    Type("!");
    seam().yesNoCancelAnswers = {Reply::Cancel, Reply::No};
    Exit();
    ASSERT_TRUE(form().isVisible());
    Exit();
    EXPECT_EQ(seam().questions.size(), 2u);
    EXPECT_FALSE(form().isVisible());
}

// Nothing is lost in these states, so the program ends without a question
// (none is queued: a question would fail the test).
class ExitWithTheTextAsLastLoadedOrSaved;

struct UnchangedCase {
    const char* name;
    void (*before)(ExitWithTheTextAsLastLoadedOrSaved& test);
};

class ExitWithTheTextAsLastLoadedOrSaved : public CommentaryQuestion,
                                           public ::testing::WithParamInterface<UnchangedCase> {
  public:
    using CommentaryQuestion::files;
    using CommentaryQuestion::form;
    using CommentaryQuestion::LeaveMemo;
    using CommentaryQuestion::Type;
    using SeamFixture::seam;
};

TEST_P(ExitWithTheTextAsLastLoadedOrSaved, EndsWithoutAsking) {
    GetParam().before(*this);
    seam().questions.clear();
    Exit();
    EXPECT_TRUE(seam().questions.empty());
    EXPECT_FALSE(form().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    States, ExitWithTheTextAsLastLoadedOrSaved,
    ::testing::Values(UnchangedCase{"Untouched", [](ExitWithTheTextAsLastLoadedOrSaved&) {}},
                      UnchangedCase{"TypedAndTakenBack",
                                    [](ExitWithTheTextAsLastLoadedOrSaved& t) {
                                        t.Type("x");
                                        t.form().Comment->setPlainText("No Comment");
                                    }},
                      UnchangedCase{"SavedWhenTheMemoWasLeft",
                                    [](ExitWithTheTextAsLastLoadedOrSaved& t) {
                                        t.Type(" saved");
                                        t.seam().yesNoAnswers.push_back(true);
                                        t.LeaveMemo();
                                    }},
                      UnchangedCase{
                          "AModelWithACommentaryOpened",
                          [](ExitWithTheTextAsLastLoadedOrSaved& t) {
                              const std::string other = t.files().File("Other.var");
                              WriteWholeFile(other, ReadWholeFile(ModelsDir() / "lattice60.var"));
                              WriteWholeFile(t.files().File("Other.txt"), "notes of the other");
                              t.seam().fileDialogAnswers.push_back(other);
                              t.form().Open1Click();
                              ASSERT_EQ(t.form().Comment->toPlainText(), "notes of the other");
                          }}),
    [](const ::testing::TestParamInfo<UnchangedCase>& info) { return info.param.name; });

// No at the memo's own question keeps the file as it was, so the text still
// differs from it when the program ends.
TEST_F(CommentaryQuestion, ExitAsksAgainAfterNoWhenTheMemoWasLeft) {
    Type(" unsaved");
    seam().yesNoAnswers.push_back(false);
    LeaveMemo();
    seam().yesNoCancelAnswers.push_back(Reply::Yes);
    Exit();
    EXPECT_EQ(seam().questions, (std::vector<std::string>{kQuestion, kQuestion}));
    EXPECT_EQ(ReadWholeFile(RingCommentary()), "No Comment unsaved");
}

TEST_F(CommentaryQuestion, AFailedSaveKeepsTheProgramOpenAndTheTextChanged) {
    std::filesystem::create_directory(RingCommentary());
    Type(" precious");
    seam().yesNoCancelAnswers.push_back(Reply::Yes);
    Exit();
    EXPECT_EQ(seam().errors, std::vector<std::string>{RingCommentary() + ": File access denied."});
    EXPECT_TRUE(form().isVisible());
    std::filesystem::remove(RingCommentary());
    seam().yesNoCancelAnswers.push_back(Reply::Yes);
    Exit();
    EXPECT_EQ(seam().questions.size(), 2u);
    EXPECT_EQ(ReadWholeFile(RingCommentary()), "No Comment precious");
    EXPECT_FALSE(form().isVisible());
}

// --- Open refills the memo -------------------------------------------------------

struct OpenCase {
    const char* name;
    Reply reply;
    bool saved;
    bool opened;
};

class OpenWithAChangedText : public CommentaryQuestion,
                             public ::testing::WithParamInterface<OpenCase> {};

// The question comes before the file dialog, while the memo's text still
// belongs to the model in memory; Yes saves it beside that model.
TEST_P(OpenWithAChangedText, AsksBeforeTheMemoIsRefilled) {
    const std::string other = files().File("Other.var");
    WriteWholeFile(other, ReadWholeFile(ModelsDir() / "lattice60.var"));
    WriteWholeFile(files().File("Other.txt"), "notes of the other");
    form().Comment->setFocus();
    Type(" typed");
    seam().yesNoCancelAnswers.push_back(GetParam().reply);
    if (GetParam().opened) {
        seam().fileDialogAnswers.push_back(other);
    }
    form().Open1->trigger();

    EXPECT_EQ(seam().questions, std::vector<std::string>{kQuestion});
    EXPECT_TRUE(seam().errors.empty());
    if (GetParam().saved) {
        EXPECT_EQ(ReadWholeFile(RingCommentary()), "No Comment typed");
    } else {
        EXPECT_FALSE(std::filesystem::exists(RingCommentary()));
    }
    EXPECT_EQ(FileName, GetParam().opened ? other : ring());
    EXPECT_EQ(form().Comment->toPlainText(),
              GetParam().opened ? "notes of the other" : "No Comment typed");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpenWithAChangedText,
    ::testing::Values(OpenCase{"YesSavesThenOpens", Reply::Yes, true, true},
                      OpenCase{"NoOpensWithoutSaving", Reply::No, false, true},
                      OpenCase{"CancelOpensNothing", Reply::Cancel, false, false}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

// --- A commentary for a name the program made up -----------------------------------

// On the first start the model is called "ThetraSpiral"; its notes are not
// written to ThetraSp.txt in whatever folder is current, but beside a chosen
// name.
TEST_F(CommentaryQuestion, TheNotesOfTheSpiralGoBesideAChosenName) {
    const ScopedCurrentFolder elsewhere;
    std::filesystem::remove(StartFilePath());
    Start().show();  // a first start: the spiral, called "ThetraSpiral"
    ASSERT_EQ(FileName, "ThetraSpiral");
    ASSERT_FALSE(std::filesystem::exists("ThetraSp.txt"));
    Type(" of the spiral");
    seam().yesNoAnswers.push_back(true);
    seam().fileDialogAnswers.push_back(files().File("Spiral notes.var"));
    LeaveMemo();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_TRUE(seam().fileDialogAnswers.empty()) << "no name was asked for";
    EXPECT_FALSE(std::filesystem::exists("ThetraSp.txt"));
    EXPECT_EQ(ReadWholeFile(files().File("Spiral notes.txt")), "No Comment of the spiral");
    EXPECT_FALSE(form().CommentChanged);
    Exit();
    EXPECT_EQ(seam().questions.size(), 1u) << "the saved text is no change";
}

// With a model on screen under a made-up name, the model is saved under the
// chosen name as Save As does, and its notes beside it.
TEST_F(CommentaryQuestion, TheNotesOfAModelWithoutAFileGoBesideItsChosenName) {
    LayOutStartFile("");
    form().Daons1->trigger();  // the stable square, under a title of its own
    Type(" of the square");
    const std::string chosen = files().File("Square.var");
    seam().yesNoAnswers.push_back(true);
    seam().fileDialogAnswers.push_back(chosen);
    LeaveMemo();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(FileName, chosen);
    EXPECT_EQ(StartFileContent(), chosen);
    EXPECT_EQ(ReadWholeFile(chosen).size(), 3784u);
    EXPECT_EQ(ReadWholeFile(files().File("Square.txt")), "No Comment of the square");
}

TEST_F(CommentaryQuestion, CancellingTheNameWritesNothingAndKeepsTheTextChanged) {
    const ScopedCurrentFolder elsewhere;
    LayOutStartFile("");
    form().Daons1->trigger();
    Type(" unsaved");
    seam().yesNoAnswers.push_back(true);
    seam().fileDialogAnswers.push_back(std::nullopt);
    LeaveMemo();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(FileName, "This is a stabil structur of taons");
    EXPECT_FALSE(std::filesystem::exists("This is a stabil structur of taons"));
    EXPECT_FALSE(std::filesystem::exists("This is a stabil structur of t.txt"));
    EXPECT_TRUE(form().CommentChanged);
}

// Notes for a chosen name replace only with the user's leave: asked about the
// commentary file that would be replaced, never about the model file, which
// is left alone.
struct ChosenNameCase {
    const char* name;
    bool square;  // else the spiral
    bool modelExists;
    bool replace;
};

class NotesUnderAChosenName : public CommentaryQuestion,
                              public ::testing::WithParamInterface<ChosenNameCase> {};

TEST_P(NotesUnderAChosenName, AskAboutTheCommentaryFileThatWouldBeReplaced) {
    const ChosenNameCase& c = GetParam();
    const ScopedCurrentFolder elsewhere;
    if (c.square) {
        LayOutStartFile("");
        form().Daons1->trigger();
    } else {
        std::filesystem::remove(StartFilePath());
        Start().show();
    }
    const std::string chosen = files().File("notes2.var");
    const std::string notes = files().File("notes2.txt");
    if (c.modelExists)
        WriteWholeFile(chosen, ReadWholeFile(ModelsDir() / "lattice60.var"));
    WriteWholeFile(notes, "older notes");
    Type(" typed");
    seam().yesNoAnswers = {true, c.replace};
    seam().fileDialogAnswers.push_back(chosen);
    LeaveMemo();

    ASSERT_EQ(seam().questions.size(), 2u);
    EXPECT_EQ(seam().questions[1], notes + " already exists. Replace it?");
    EXPECT_EQ(ReadWholeFile(notes), c.replace ? "No Comment typed" : "older notes");
    EXPECT_EQ(form().CommentChanged, !c.replace) << "unsaved notes stay changed";
    if (!c.square && c.modelExists) {
        EXPECT_EQ(ReadWholeFile(chosen).size(), 3784u) << "the model file is left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NotesUnderAChosenName,
    ::testing::Values(ChosenNameCase{"SpiralNoModelYes", false, false, true},
                      ChosenNameCase{"SpiralNoModelNo", false, false, false},
                      ChosenNameCase{"SpiralExistingModelNo", false, true, false},
                      ChosenNameCase{"SquareNo", true, false, false},
                      ChosenNameCase{"SquareYes", true, false, true}),
    [](const ::testing::TestParamInfo<ChosenNameCase>& info) { return info.param.name; });

// --- Undo and redo refill the memo ----------------------------------------------------

// Open a model without notes, type, leave the memo answering No: undo and redo
// would refill the memo, so the changed text is offered first.
class UndoOfOpen : public CommentaryQuestion {
  protected:
    void OpenWithoutNotes() {
        const std::string other = files().File("Other.var");
        WriteWholeFile(other, ReadWholeFile(ModelsDir() / "lattice60.var"));
        seam().fileDialogAnswers.push_back(other);
        form().Open1->trigger();
        ASSERT_EQ(form().Comment->toPlainText(), "");
        Type("typed for the other");
        seam().yesNoAnswers.push_back(false);
        LeaveMemo();
        seam().questions.clear();
    }
    QAction* UndoAction() { return form().findChild<QMenu*>()->actions().first(); }
    void Undo() { Trigger("Undo"); }
    void Redo() { Trigger("Redo"); }

  private:
    void Trigger(const QString& which) {
        for (QAction* action : form().findChildren<QAction*>()) {
            if (MenuText(action).startsWith(which) && action->isEnabled()) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no enabled " << which.toStdString();
    }
};

TEST_F(UndoOfOpen, CancelKeepsTheTextAndTheModel) {
    OpenWithoutNotes();
    const std::string opened = FileName;
    seam().yesNoCancelAnswers.push_back(Reply::Cancel);
    Undo();
    EXPECT_EQ(seam().questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(FileName, opened);
    EXPECT_EQ(form().Comment->toPlainText(), "typed for the other");
}

TEST_F(UndoOfOpen, YesSavesTheTextBesideTheModelItBelongsTo) {
    OpenWithoutNotes();
    seam().yesNoCancelAnswers.push_back(Reply::Yes);
    Undo();
    EXPECT_EQ(seam().questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(ReadWholeFile(files().File("Other.txt")), "typed for the other");
    EXPECT_EQ(FileName, ring());
    EXPECT_EQ(form().Comment->toPlainText(), "No Comment");
}

// No lets the undo go on; the memo then holds the first model's text as last
// loaded, so redo and exit ask nothing more.
TEST_F(UndoOfOpen, NoUndoesAndRedoAsksNothingMore) {
    OpenWithoutNotes();
    seam().yesNoCancelAnswers.push_back(Reply::No);
    Undo();
    EXPECT_EQ(seam().questions.size(), 1u);
    EXPECT_EQ(form().Comment->toPlainText(), "No Comment");
    Redo();
    EXPECT_EQ(seam().questions.size(), 1u);
    EXPECT_EQ(form().Comment->toPlainText(), "");
    Exit();
    EXPECT_EQ(seam().questions.size(), 1u);
    EXPECT_FALSE(form().isVisible());
}

// After undo, text typed into the first model's memo is offered before redo.
TEST_F(UndoOfOpen, RedoOffersTextTypedAfterTheUndo) {
    OpenWithoutNotes();
    seam().yesNoCancelAnswers.push_back(Reply::No);
    Undo();
    Type(" and more");
    seam().yesNoCancelAnswers.push_back(Reply::Yes);
    Redo();
    EXPECT_EQ(seam().questions.size(), 2u);
    EXPECT_EQ(ReadWholeFile(RingCommentary()), "No Comment and more");
}

}  // namespace
}  // namespace quendrel::testing
