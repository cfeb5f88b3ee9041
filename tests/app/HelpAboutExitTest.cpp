// SPDX-License-Identifier: GPL-3.0-or-later
// The Help menu, the About box and Exit.

#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "editor/ui/AboutBox.h"
#include "model/Version.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/MenuText.h"

namespace quendrel::testing {
namespace {

class HelpAndAbout : public MainWindowFixture {
  protected:
    // The base class has to set up first, since Start() brings up the window that form() gives to
    // the tests.
    void SetUp() override {
        MainWindowFixture::SetUp();
        Start();
    }
    using Requests = std::vector<std::string>;
};

// One Help item used after another, with a scope selected: the item shows
// its own guide, once, whatever was shown before.
struct HelpUse {
    const char* item;
    const char* previous;  // the item used before it, or nullptr
    bool taoscope;
    const char* file;
};

void PrintTo(const HelpUse& use, std::ostream* out) {
    *out << use.item << " after " << (use.previous ? use.previous : "nothing") << " with "
         << (use.taoscope ? "Taoscope" : "Gravoscope");
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one from the fixture.
class HelpItems : public HelpAndAbout, public ::testing::WithParamInterface<HelpUse> {
  protected:
    QAction* Item(const std::string& caption) {
        for (QAction* action : {form().Help1, form().RusHelp, form().PolHelp}) {
            if (MenuText(action).toStdString() == caption)
                return action;
        }
        // The failure is recorded without stopping the test, so a valid action is returned for the
        // caller to trigger instead of a null pointer.
        ADD_FAILURE() << "no Help item " << caption;
        return form().About1;
    }
};

TEST_P(HelpItems, ShowTheirOwnGuideOnce) {
    const HelpUse& use = GetParam();
    (use.taoscope ? form().Taoscope : form().Gravoscope)->setChecked(true);
    if (use.previous != nullptr)
        Item(use.previous)->trigger();
    // Requests made by the previous item are dropped here, after it was triggered, so that only
    // those of the tested item are counted.
    seam().helpRequests.clear();
    Item(use.item)->trigger();
    // Comparing the whole list checks the count as well as the name: a second request for the same
    // file would fail.
    EXPECT_EQ(seam().helpRequests, Requests{use.file});
    EXPECT_EQ(form().HelpFile(), use.file);
}

// The rows pair items in both orders and under both scopes, so a guide left over from the previous
// item would show up. The last row uses one item twice: it has to ask for its guide again.
INSTANTIATE_TEST_SUITE_P(
    EveryItemAfterAnyOther, HelpItems,
    ::testing::Values(HelpUse{"English Help", nullptr, false, "HlpArtEn.html"},
                      HelpUse{"Russian Help", nullptr, false, "HlpArtRu.html"},
                      HelpUse{"Poland Help", nullptr, true, "HlpArtPl.html"},
                      HelpUse{"Poland Help", "Russian Help", false, "HlpArtPl.html"},
                      HelpUse{"Poland Help", "Russian Help", true, "HlpArtPl.html"},
                      HelpUse{"Russian Help", "Poland Help", false, "HlpArtRu.html"},
                      HelpUse{"English Help", "Poland Help", false, "HlpArtEn.html"},
                      HelpUse{"Russian Help", "English Help", true, "HlpArtRu.html"},
                      HelpUse{"Russian Help", "Russian Help", false, "HlpArtRu.html"}));

// The keys reach the items: F1, Ctrl+F1 and Shift+F1.
TEST_F(HelpAndAbout, HelpItemsHaveTheirShortcuts) {
    EXPECT_EQ(form().Help1->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(form().RusHelp->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    EXPECT_EQ(form().PolHelp->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
}

TEST_F(HelpAndAbout, AboutShowsTheAboutBoxModally) {
    TAboutBox box;
    // The global pointer refers to a box on this test's stack, so it is set before the trigger and
    // cleared before the box goes away.
    AboutBox = &box;
    QDialog* shown = nullptr;
    // This action takes the place of the user: it notes which dialog was run and answers with
    // Accepted. If no dialog is run, shown stays null and the comparison below fails.
    seam().modalActions.push_back([&](QDialog& dialog) {
        shown = &dialog;
        return int(QDialog::Accepted);
    });
    form().About1->trigger();
    AboutBox = nullptr;
    EXPECT_EQ(shown, &box);
    EXPECT_TRUE(seam().errors.empty());
}

TEST(AboutBox, ShowsNameVersionTwoIconsAndAnOkButton) {
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(343, 222));
    EXPECT_EQ(box.ProductName->text(), "Quendrel");
    EXPECT_EQ(box.ProductName->font().pixelSize(), 24);
    EXPECT_EQ(box.ProductName->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The box keeps the line it was drawn with, whatever the package's version.
    EXPECT_EQ(box.Version->text(), "Version 1.1");
    // The two numbers must differ, or the check above could not tell the fixed line from one built
    // out of kVersion.
    EXPECT_STRNE(kVersion, "1.1");
    EXPECT_FALSE(box.ProgramIcon->pixmap().isNull());
    EXPECT_FALSE(box.ProgramIcon2->pixmap().isNull());
    EXPECT_EQ(box.ProgramIcon->parentWidget(), box.Panel1);
    EXPECT_EQ(box.OKButton->text(), "OK");
    EXPECT_TRUE(box.OKButton->isDefault());
}

TEST(AboutBox, OkClosesIt) {
    TAboutBox box;
    box.show();
    // click() runs the connected slots before it returns, so no event loop is needed before the
    // checks.
    box.OKButton->click();
    EXPECT_FALSE(box.isVisible());
    // Accepted tells a press of OK from a box that was merely hidden or rejected.
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(AboutBox, ProgramIconIsNotBlank) {
    const QImage icon = ProgramIconPixmap(32).toImage();
    int coloured = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            coloured += icon.pixelColor(x, y) != Qt::black ? 1 : 0;
        }
    }
    // An icon of solid opaque black would count 0; at least 21 pixels must differ from it.
    EXPECT_GT(coloured, 20);
}

TEST_F(HelpAndAbout, ExitClosesTheWindow) {
    form().show();
    // Without this the last check would also pass for a window that had never been shown.
    ASSERT_TRUE(form().isVisible());
    form().Exit1->trigger();
    EXPECT_FALSE(form().isVisible());
}

}  // namespace
}  // namespace quendrel::testing
