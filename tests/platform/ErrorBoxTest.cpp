// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's text and the handler wrapper that feeds it.

#include <stdexcept>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QMessageBox>

#include "model/Errors.h"
#include "platform/Platform.h"
#include "support/ui/ModalScript.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::platform {
namespace {

using testing::SeamFixture;

// Holds the error box to its text and Guarded to letting no exception out. Under SeamFixture a
// shown error lands in seam().errors, which those tests read; the ErrorBoxOnScreen tests remove
// the seam and click the real box from inside its modal loop.
struct FullStopCase {
    std::string text;
    std::string shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the text in place of the struct's
// raw bytes.
void PrintTo(const FullStopCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

// SeamFixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class ErrorBoxText : public SeamFixture, public ::testing::WithParamInterface<FullStopCase> {};

TEST_P(ErrorBoxText, EndsWithExactlyOneAddedFullStop) {
    ShowErrorBox(GetParam().text);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(seam().errors.front(), GetParam().shown);
}

// Only a full stop at the very end counts: Wait... stays as it is, Really? still gets one, and the
// stop inside a. b does not prevent another.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxText,
    ::testing::Values(FullStopCase{"File not found", "File not found."},
                      FullStopCase{"'1,5x' is not a valid floating point value",
                                   "'1,5x' is not a valid floating point value."},
                      FullStopCase{"Already complete.", "Already complete."},
                      FullStopCase{"Wait...", "Wait..."},
                      FullStopCase{"I/O error 5", "I/O error 5."},
                      FullStopCase{"Really?", "Really?."}, FullStopCase{"a. b", "a. b."}));

class GuardedHandler : public SeamFixture {};

// Guarded catches outside the handler, so whatever the handler had left to do is skipped and the
// flag stays false.
TEST_F(GuardedHandler, ShowsAConversionErrorAndStopsTheHandlerThere) {
    bool reachedAfterThrow = false;
    EXPECT_NO_THROW(Guarded([&] {
        throw ConversionError("'abc' is not a valid floating point value");
        reachedAfterThrow = true;
    }));
    EXPECT_FALSE(reachedAfterThrow);
    EXPECT_EQ(seam().errors,
              std::vector<std::string>{"'abc' is not a valid floating point value."});
}

TEST_F(GuardedHandler, ShowsAnInOutErrorText) {
    EXPECT_NO_THROW(Guarded([] { throw InOutError(2, "File not found"); }));
    EXPECT_EQ(seam().errors, std::vector<std::string>{"File not found."});
}

TEST_F(GuardedHandler, ShowsAnyStandardException) {
    EXPECT_NO_THROW(Guarded([] { throw std::out_of_range("Index too large"); }));
    EXPECT_EQ(seam().errors, std::vector<std::string>{"Index too large."});
}

TEST_F(GuardedHandler, ShowsSomethingForAnExceptionOfNoKnownType) {
    // An int carries no message, so the test asks only for one error that is not empty.
    EXPECT_NO_THROW(Guarded([] { throw 42; }));
    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_FALSE(seam().errors.front().empty());
}

TEST_F(GuardedHandler, ShowsNothingWhenTheHandlerSucceeds) {
    int runs = 0;
    Guarded([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(seam().errors.empty());
}

TEST_F(GuardedHandler, KeepsAMissingScriptedAnswerAsAFaultOfTheTest) {
    // The missing answer reaches the error box like any other handler error, where a test could
    // overlook it; the separate entry in scriptFaults still lets the fixture fail.
    Guarded([] { AskYesNo(nullptr, "Save the commentary?"); });
    EXPECT_EQ(seam().scriptFaults.size(), 1u);
    EXPECT_EQ(seam().errors.size(), 1u);
    seam().scriptFaults.clear();  // expected here; the fixture would fail the test on it
}

// Without the seam the box really opens: critical, caption "Quendrel", OK.
TEST(ErrorBoxOnScreen, IsACriticalBoxWithTheTitleAndTheFullStop) {
    RemoveTestSeam();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Set up before the error is raised, since the box holds the caller in its modal loop until a
    // button is clicked.
    testing::WhenModalShows([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // A failed assertion leaves only this lambda; the test body goes on.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    Guarded([] { throw InOutError(5, "File access denied"); });
    EXPECT_EQ(title, QStringLiteral("Quendrel"));
    EXPECT_EQ(text, QStringLiteral("File access denied."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(ErrorBoxOnScreen, ShowsAngleBracketsAsPlainText) {
    RemoveTestSeam();
    // Starts at a value other than the expected one, so the check also fails if the callback never
    // ran. Under AutoText Qt could take the tags for markup.
    Qt::TextFormat format = Qt::AutoText;
    testing::WhenModalShows([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox("'<b>1</b>' is not a valid integer value");
    EXPECT_EQ(format, Qt::PlainText);
}

}  // namespace
}  // namespace quendrel::platform
