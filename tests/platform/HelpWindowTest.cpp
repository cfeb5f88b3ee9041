// SPDX-License-Identifier: GPL-3.0-or-later
// Help without a web browser: the guides in the program's own help window,
// with their links and pictures; with a browser the desktop's viewer as
// before; and how the desktop's browser is looked for.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/HelpWindow.h"
#include "platform/Platform.h"
#include "support/ScopedEnvironment.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::platform {
namespace {

using testing::SeamFixture;

// Two guide pages and a picture beside the test program, where the request
// looks first, under names no other test uses.
class HelpWithoutBrowser : public SeamFixture {
  protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the seam is there while this
        // fixture works.
        SeamFixture::SetUp();
        // The process id keeps two test programs running at the same time from sharing files.
        const std::string stem =
            "HelpWindowTest-" + std::to_string(QCoreApplication::applicationPid());
        page = stem + ".html";
        other = stem + "-other.html";
        picture = stem + ".png";
        // Width and height differ, so the size check in the first test also notices swapped sides.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(image.save(QString::fromStdString(Beside(picture).string())));
        // The picture and the link are bare file names, so they work only if the window resolves
        // them against the folder of the page.
        testing::WriteWholeFile(Beside(page), "<html><body><h1>Guide</h1><img src=\"" + picture +
                                                  "\"><a href=\"" + other +
                                                  "\">next</a></body></html>");
        testing::WriteWholeFile(Beside(other), "<html><body><p>Other page</p></body></html>");
    }
    void TearDown() override {
        // The window outlives the request that opened it. Without this delete the next test could
        // find it, and the browser test expects Existing() to be null.
        if (HelpWindow* window = HelpWindow::Existing())
            delete window;
        // Removing a file that is not there is no error, so this also works when SetUp stopped
        // before writing all three.
        for (const std::string& name : {page, other, picture})
            std::filesystem::remove(Beside(name));
        SeamFixture::TearDown();
    }
    static std::filesystem::path Beside(const std::string& name) {
        return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / name;
    }
    std::string page, other, picture;
};

TEST_F(HelpWithoutBrowser, ShowsTheGuideInTheProgramsHelpWindow) {
    seam().webBrowser = false;
    RequestHelpContents(page);
    EXPECT_EQ(seam().helpRequests, std::vector<std::string>{page});
    EXPECT_TRUE(seam().informations.empty());
    HelpWindow* window = HelpWindow::Existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The source is a full file URL, which gives the relative links and pictures a folder to start
    // from.
    EXPECT_EQ(window->Browser->source(),
              QUrl::fromLocalFile(QString::fromStdString(Beside(page).string())));
    EXPECT_TRUE(window->Browser->toPlainText().contains(QStringLiteral("Guide")));
    // The picture beside the guide is found from the guide's folder (the
    // browser hands over the file's bytes or an image).
    const QVariant image = window->Browser->loadResource(QTextDocument::ImageResource,
                                                         QUrl(QString::fromStdString(picture)));
    // Bytes that are no readable picture decode to a null image of size 0 x 0, so the size check
    // below fails for them too.
    const QImage loaded = image.typeId() == QMetaType::QImage
                              ? image.value<QImage>()
                              : QImage::fromData(image.toByteArray());
    EXPECT_EQ(loaded.size(), QSize(8, 6));
}

TEST_F(HelpWithoutBrowser, FollowsLinksBetweenTheGuidesAndBack) {
    seam().webBrowser = false;
    RequestHelpContents(page);
    HelpWindow* window = HelpWindow::Existing();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Back->isEnabled());
    // Stands for a click on the link: the relative name is resolved against the page now shown.
    // The history is then page, other; Back returns to page and leaves other ahead, which enables
    // Forward.
    window->Browser->setSource(QUrl(QString::fromStdString(other)));
    EXPECT_TRUE(window->Browser->toPlainText().contains(QStringLiteral("Other page")));
    ASSERT_TRUE(window->Back->isEnabled());
    window->Back->click();
    EXPECT_TRUE(window->Browser->toPlainText().contains(QStringLiteral("Guide")));
    EXPECT_TRUE(window->Forward->isEnabled());
}

TEST_F(HelpWithoutBrowser, ReusesTheOneWindow) {
    seam().webBrowser = false;
    RequestHelpContents(page);
    HelpWindow* first = HelpWindow::Existing();
    RequestHelpContents(other);
    EXPECT_EQ(HelpWindow::Existing(), first);
    // Two null pointers would pass the comparison above, so this check is needed before the window
    // is used.
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Browser->toPlainText().contains(QStringLiteral("Other page")));
}

// The request is recorded as in the other case, but no help window is created and no information
// box appears.
TEST_F(HelpWithoutBrowser, WithABrowserTheDesktopsViewerIsAsked) {
    seam().webBrowser = true;
    RequestHelpContents(page);
    EXPECT_EQ(seam().helpRequests, std::vector<std::string>{page});
    EXPECT_EQ(HelpWindow::Existing(), nullptr);
    EXPECT_TRUE(seam().informations.empty());
}

// The browser is looked for on a PATH of stand-in programs only.
class BrowserLookup : public ::testing::Test {
  protected:
    // Writes an executable shell script into the folder that is the whole PATH. The interpreter is
    // named by its full path, so it is found although PATH leads only here, and without the
    // execute permission the script could not be started.
    void Program(const std::string& name, const std::string& script) {
        const std::filesystem::path file = bin.path() / name;
        testing::WriteWholeFile(file, "#!/bin/sh\n" + script);
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    testing::TempFolder bin;
    // Built from bin, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    testing::ScopedEnvironment path{"PATH", bin.path().string()};
    // Overrides the BROWSER of the surrounding session, which could by itself turn the answer to
    // true.
    testing::ScopedEnvironment browser{"BROWSER", nullptr};
};

TEST_F(BrowserLookup, NoneWhenNothingNamesOne) {
    EXPECT_FALSE(DesktopHasWebBrowser());  // not even xdg-mime
    Program("xdg-mime", "exit 0\n");       // names nothing
    EXPECT_FALSE(DesktopHasWebBrowser());
    Program("sensible-browser", "exit 1\n");
    EXPECT_FALSE(DesktopHasWebBrowser());
}

TEST_F(BrowserLookup, TheDefaultForHtmlCounts) {
    // The script prints a name only when its arguments are exactly "query default text/html". Any
    // other call also succeeds but prints nothing, so the test checks the question asked as well
    // as the use of the answer.
    Program("xdg-mime",
            "[ \"$*\" = 'query default text/html' ] && echo firefox-esr.desktop\nexit 0\n");
    EXPECT_TRUE(DesktopHasWebBrowser());
}

// With an xdg-mime that names nothing, x-www-browser alone decides. Removing it turns the answer
// back to false within the same process, so an earlier result must not be kept. After that BROWSER
// alone is enough.
TEST_F(BrowserLookup, AnXWwwBrowserOrTheBrowserVariableCounts) {
    Program("xdg-mime", "exit 0\n");
    Program("x-www-browser", "exit 0\n");
    EXPECT_TRUE(DesktopHasWebBrowser());
    std::filesystem::remove(bin.path() / "x-www-browser");
    EXPECT_FALSE(DesktopHasWebBrowser());
    // Lies over the fixture's own BROWSER setting and ends before it, since a local of the test
    // body is destroyed before the fixture.
    const testing::ScopedEnvironment w3m("BROWSER", "w3m");
    EXPECT_TRUE(DesktopHasWebBrowser());
}

}  // namespace
}  // namespace quendrel::platform
