// The Help menu, the About box and Exit.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/MainWindowFixture.h"
#include "editor/ui/AboutBox.h"

namespace quendrel::testing {
namespace {

class HelpAndAbout : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Start();
    }
    using Requests = std::vector<std::string>;
};

TEST_F(HelpAndAbout, EnglishHelpDoesNothing) {
    form().Help1Click();
    EXPECT_TRUE(seam().helpRequests.empty());
    EXPECT_TRUE(seam().informations.empty());
    EXPECT_EQ(form().HelpFile(), "");
}

TEST_F(HelpAndAbout, RussianHelpWithTaoscopeAsksForItsFileTwice) {
    form().Taoscope->setChecked(true);
    form().RusHelpClick();
    EXPECT_EQ(seam().helpRequests, (Requests{"HlpArtRu.hlp", "HlpArtRu.hlp"}));
    EXPECT_EQ(form().HelpFile(), "HlpArtRu.hlp");
}

TEST_F(HelpAndAbout, FirstUseWithGravoscopeShowsThatItemsFileOnce) {
    form().PolHelpClick();
    EXPECT_EQ(seam().helpRequests, (Requests{"HlpArtPl.hlp"}));
}

TEST_F(HelpAndAbout, LaterUseWithGravoscopeShowsThePreviousFileFirst) {
    form().RusHelpClick();
    seam().helpRequests.clear();
    form().PolHelpClick();
    EXPECT_EQ(seam().helpRequests, (Requests{"HlpArtRu.hlp", "HlpArtPl.hlp"}));
    EXPECT_EQ(form().HelpFile(), "HlpArtPl.hlp");
}

TEST_F(HelpAndAbout, HelpMenuItemsRunTheirCommands) {
    form().Taoscope->setChecked(true);
    form().PolHelp->trigger();
    EXPECT_EQ(seam().helpRequests, (Requests{"HlpArtPl.hlp", "HlpArtPl.hlp"}));
}

TEST_F(HelpAndAbout, AboutShowsTheAboutBoxModally) {
    TAboutBox box;
    AboutBox = &box;
    QDialog* shown = nullptr;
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
    EXPECT_EQ(box.Version->text(), "Version 1.1");
    EXPECT_FALSE(box.ProgramIcon->pixmap().isNull());
    EXPECT_FALSE(box.ProgramIcon2->pixmap().isNull());
    EXPECT_EQ(box.ProgramIcon->parentWidget(), box.Panel1);
    EXPECT_EQ(box.OKButton->text(), "OK");
    EXPECT_TRUE(box.OKButton->isDefault());
}

TEST(AboutBox, OkClosesIt) {
    TAboutBox box;
    box.show();
    box.OKButton->click();
    EXPECT_FALSE(box.isVisible());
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
    EXPECT_GT(coloured, 20);
}

TEST_F(HelpAndAbout, ExitClosesTheWindow) {
    form().show();
    ASSERT_TRUE(form().isVisible());
    form().Exit1->trigger();
    EXPECT_FALSE(form().isVisible());
}

}  // namespace
}  // namespace quendrel::testing
