// SPDX-License-Identifier: GPL-3.0-or-later
// The commentary memo: loading a model's commentary, noticing real changes,
// and the question when the memo is left.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "files/Commentary.h"
#include "model/Global.h"
#include "support/ui/MainWindowFixture.h"

namespace quendrel::testing {
namespace {

const char* const kQuestion = "The text was changed. Save now?";

class CommentaryMemo : public MainWindowFixture {
  protected:
    // The start file must name the model before Start() opens the window. The assertion fixes the
    // starting point the tests rely on, an unchanged memo; if it fails, GoogleTest skips the test
    // body.
    void SetUp() override {
        MainWindowFixture::SetUp();
        model_ = CopyTestModel("Ring.var");
        LayOutStartFile(model_);
        Start();
        ASSERT_FALSE(form().CommentChanged) << "Ring.var has no commentary yet";
    }

    // Sends the event straight to the memo instead of moving the focus, so the tests need no
    // active window and can choose the reason. sendEvent() returns only after the event is
    // handled, so questions, errors and files can be checked right after the call.
    void LeaveMemo(Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(form().Comment, &out);
    }

    // The commentary lies beside its model under the same base name: Ring.var has Ring.txt.
    std::string CommentaryFile() const { return files().File("Ring.txt"); }
    const std::string& model() const { return model_; }

  private:
    std::string model_;
};

TEST_F(CommentaryMemo, StartsWithNoComment) {
    EXPECT_EQ(form().Comment->toPlainText(), "No Comment");
}

TEST_F(CommentaryMemo, LoadingReplacesTheTextWithItsLineEndsAndCountsAsAChange) {
    // Mixes all three line ends. Each becomes one line break, and "\r\n" must not count twice,
    // which would show an empty line after "first".
    WriteWholeFile(CommentaryFile(), "first\r\nsecond\rthird\nfourth");
    form().LoadCommentaryOf(model());
    EXPECT_EQ(form().Comment->toPlainText(), "first\nsecond\nthird\nfourth");
    EXPECT_TRUE(form().CommentChanged);
    EXPECT_EQ(FileName, model());
}

TEST_F(CommentaryMemo, LoadingTheSameTextIsNoChange) {
    // The same text the memo starts with, so the file is read but nothing differs.
    WriteWholeFile(CommentaryFile(), "No Comment");
    form().LoadCommentaryOf(model());
    EXPECT_FALSE(form().CommentChanged);
}

TEST_F(CommentaryMemo, AMissingCommentaryKeepsTheText) {
    form().Comment->setPlainText("kept");
    // setPlainText() has just raised the flag. It is lowered by hand so that a change made by the
    // load would show.
    form().CommentChanged = false;
    form().LoadCommentaryOf(model());
    EXPECT_EQ(form().Comment->toPlainText(), "kept");
    EXPECT_FALSE(form().CommentChanged);
}

TEST_F(CommentaryMemo, TypingIsAChange) {
    form().Comment->moveCursor(QTextCursor::End);
    form().Comment->insertPlainText("!");
    EXPECT_TRUE(form().CommentChanged);
}

TEST_F(CommentaryMemo, AChangeOfFormatAloneIsNoChange) {
    QTextCursor cursor(form().Comment->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Black);
    // Qt emits textChanged for formatting too, so that signal alone does not prove that the text
    // differs.
    cursor.mergeCharFormat(bold);
    EXPECT_FALSE(form().CommentChanged);
}

TEST_F(CommentaryMemo, LeavingAfterAChangeAsksAndYesSaves) {
    form().Comment->setPlainText("line one\nline two");
    // The answer must be queued before the exit, because the question is put and answered while
    // LeaveMemo() runs.
    seam().yesNoAnswers.push_back(true);
    LeaveMemo();
    EXPECT_EQ(seam().questions, std::vector<std::string>{kQuestion});
    // The memo holds plain line feeds; the file gets "\r\n".
    EXPECT_EQ(ReadWholeFile(CommentaryFile()), "line one\r\nline two");
    EXPECT_FALSE(form().CommentChanged);
    EXPECT_EQ(FileName, model());
}

TEST_F(CommentaryMemo, NoWritesNothingAndTheNextExitAsksNothing) {
    form().Comment->setPlainText("changed");
    seam().yesNoAnswers.push_back(false);
    LeaveMemo();
    EXPECT_EQ(seam().questions.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(CommentaryFile()));
    // No also lowers the flag, so the second exit below has nothing to ask and needs no queued
    // answer.
    EXPECT_FALSE(form().CommentChanged);
    LeaveMemo();
    EXPECT_EQ(seam().questions.size(), 1u);
}

TEST_F(CommentaryMemo, LeavingWithoutAChangeAsksNothing) {
    LeaveMemo();
    EXPECT_TRUE(seam().questions.empty());
}

TEST_F(CommentaryMemo, ALoadedCommentaryAsksOnTheFirstExit) {
    WriteWholeFile(CommentaryFile(), "loaded");
    form().LoadCommentaryOf(model());
    // Nobody has edited the text; loading alone counted as a change, and that is enough for the
    // question.
    seam().yesNoAnswers.push_back(false);
    LeaveMemo();
    EXPECT_EQ(seam().questions, std::vector<std::string>{kQuestion});
}

TEST_F(CommentaryMemo, SwitchingToAnotherWindowIsNoExit) {
    form().Comment->setPlainText("changed");
    // Qt gives these reasons when another window becomes active or a popup takes the focus. The
    // flag has to survive both, so that a real exit later still asks.
    LeaveMemo(Qt::ActiveWindowFocusReason);
    LeaveMemo(Qt::PopupFocusReason);
    EXPECT_TRUE(seam().questions.empty());
    EXPECT_TRUE(form().CommentChanged);
}

TEST_F(CommentaryMemo, SavesBesideTheCurrentFileName) {
    // The queued name answers the dialog that Saveas1Click() opens. From then on the commentary
    // goes to Other.txt, not to the file beside the model first opened.
    seam().fileDialogAnswers.push_back(files().File("Other.var"));
    form().Saveas1Click();
    form().Comment->setPlainText("for the other");
    seam().yesNoAnswers.push_back(true);
    LeaveMemo();
    EXPECT_EQ(ReadWholeFile(files().File("Other.txt")), "for the other");
    EXPECT_FALSE(std::filesystem::exists(CommentaryFile()));
}

// The text is not lost by a failed save: it stays changed, and the next exit
// from the memo asks again.
TEST_F(CommentaryMemo, AFailedSaveIsReportedAndKeepsTheTextChanged) {
    std::filesystem::create_directory(CommentaryFile());  // Ring.txt cannot be written
    form().Comment->setPlainText("kept for later");
    seam().yesNoAnswers.push_back(true);
    LeaveMemo();
    EXPECT_EQ(seam().errors, std::vector<std::string>{CommentaryFile() + ": File access denied."});
    // Unlike an answer of No, a failed save leaves the flag raised. That is why the next exit
    // needs a second answer and the count of questions reaches two.
    EXPECT_TRUE(form().CommentChanged);
    seam().yesNoAnswers.push_back(false);
    LeaveMemo();
    EXPECT_EQ(seam().questions.size(), 2u);
}

// The system's code page here is UTF-8.
TEST_F(CommentaryMemo, NonAsciiTextSurvivesTheRoundTrip) {
    // Eight bytes for six characters: the accented letter and the Cyrillic one take two bytes
    // each, so reading byte by byte would show too many characters.
    const std::string eightBit = "caf\xc3\xa9 \xd0\x96";
    WriteWholeFile(CommentaryFile(), eightBit);
    form().LoadCommentaryOf(model());
    EXPECT_EQ(form().Comment->toPlainText(), QString::fromUtf8("caf\u00e9 \u0416"));
    seam().yesNoAnswers.push_back(true);
    LeaveMemo();
    EXPECT_EQ(ReadWholeFile(CommentaryFile()), eightBit);
}

// A commentary written on the original platform in the Cyrillic code page,
// with the code page set in the settings file: shown as its characters, and
// written back byte for byte when the memo is left with Yes and no edit.
TEST_F(CommentaryMemo, ALegacyCommentaryKeepsItsBytes) {
    // Written after the window has started, so the setting has to be picked up when the commentary
    // is loaded.
    WriteWholeFile(StartFilePath().parent_path() / "quendrel.conf",
                   "[commentary]\ncodepage=1251\n");
    // One byte for each letter, \xCF for the first, and not valid UTF-8. The "\r\n" shows as a
    // single line break and must be written back as two bytes.
    const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xEC\xE8\xF0";
    WriteWholeFile(CommentaryFile(), cyrillic);
    form().LoadCommentaryOf(model());
    EXPECT_EQ(form().Comment->toPlainText(), QString::fromUtf8("Привет\nмир"));
    seam().yesNoAnswers.push_back(true);
    LeaveMemo();
    EXPECT_EQ(ReadWholeFile(CommentaryFile()), cyrillic);
}

// A commentary over the limit of the settings file is refused with a message
// that names it: the memo is emptied as for a model without one, and the
// file stays as it was.
TEST_F(CommentaryMemo, ACommentaryOverTheLimitIsRefusedAndLeftAlone) {
    WriteWholeFile(StartFilePath().parent_path() / "quendrel.conf", "[commentary]\nmaxMiB=1\n");
    // 1048577 bytes, one more than the 1 MiB allowed.
    const std::string big((1 << 20) + 1, '\n');
    WriteWholeFile(CommentaryFile(), big);
    form().RefillCommentary(model());
    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_NE(seam().errors[0].find(CommentaryFile()), std::string::npos) << seam().errors[0];
    EXPECT_NE(seam().errors[0].find("1 MiB"), std::string::npos) << seam().errors[0];
    EXPECT_EQ(form().Comment->toPlainText(), "");
    // Emptying the memo here must not count as a change: an exit answered with Yes could then
    // write the empty text over the refused file.
    EXPECT_FALSE(form().CommentChanged);
    LeaveMemo();
    // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of text.
    EXPECT_TRUE(ReadWholeFile(CommentaryFile()) == big);
    EXPECT_TRUE(seam().questions.empty());
}

TEST_F(CommentaryMemo, ACommentaryAtTheLimitIsLoaded) {
    WriteWholeFile(StartFilePath().parent_path() / "quendrel.conf", "[commentary]\nmaxMiB=1\n");
    // Exactly 1048576 bytes, so the limit itself is still allowed. Each 'a' is one byte and one
    // character, which lets the size of the shown text be compared with the same number.
    WriteWholeFile(CommentaryFile(), std::string(1 << 20, 'a'));
    form().RefillCommentary(model());
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(form().Comment->toPlainText().size(), 1 << 20);
}

}  // namespace
}  // namespace quendrel::testing
