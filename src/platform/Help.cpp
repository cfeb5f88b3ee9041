// SPDX-License-Identifier: GPL-3.0-or-later
// The help contents request: the help guide is looked up beside the program,
// in the installed help folder, then in the desktop's shared data folders,
// and handed to the desktop's viewer for its type; on a desktop without a web
// browser it is shown in the program's own help window instead.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "platform/HelpWindow.h"
#include "platform/InstallPaths.h"
#include "platform/InstalledData.h"
#include "platform/Platform.h"
#include "platform/TestSeam.h"

namespace quendrel::platform {

namespace {

// Under the test seam nothing is opened; the request is recorded instead.
bool OpenWithDesktopViewer(const QString& path) {
    if (ActiveTestSeam() != nullptr)
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Under the test seam the test says whether there is a browser.
bool WebBrowserAvailable() {
    if (const TestSeam* seam = ActiveTestSeam())
        return seam->webBrowser;
    return DesktopHasWebBrowser();
}

}  // namespace

QString FindHelpFile(const QString& programFolder, const QString& name) {
    const QStringList candidates = InstalledDataCandidates(
        programFolder, {}, QString::fromUtf8(kHelpFolderFromProgram), QStringLiteral("help"), name);
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    }
    return {};
}

void RequestHelpContents(const std::string& helpFile) {
    if (helpFile.empty())
        return;
    if (TestSeam* seam = ActiveTestSeam())
        seam->helpRequests.push_back(helpFile);
    const QString path =
        FindHelpFile(QCoreApplication::applicationDirPath(), FromEightBit(helpFile));
    if (path.isEmpty()) {
        ShowInformation(nullptr, "The help file " + helpFile + " was not found.");
        return;
    }
    if (!WebBrowserAvailable()) {
        HelpWindow::Show(path);
        return;
    }
    if (!OpenWithDesktopViewer(path)) {
        const std::string shownName = ToEightBit(QDir::toNativeSeparators(path));
        ShowInformation(nullptr, "No viewer could open the help file " + shownName + ".");
    }
}

}  // namespace quendrel::platform
