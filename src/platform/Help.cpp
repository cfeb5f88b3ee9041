// SPDX-License-Identifier: GPL-3.0-or-later
// The help contents request: the help guide is looked up beside the program,
// in the installed help folder, then in the desktop's shared data folders,
// and handed to the desktop's viewer for its type; on a desktop without a web
// browser, or where the viewer fails, it is shown in the program's own help
// window instead.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/HelpWindow.h"
#include "platform/InstallPaths.h"
#include "platform/InstalledData.h"
#include "platform/Platform.h"
#include "platform/TestSeam.h"

namespace quendrel::platform {

namespace {

// xdg-open tells whether it could open the guide only when it ends (it
// waits for the application it started on some desktops): a failure to start
// it or an end with a failure status (no application for HTML, a missing
// browser) shows the guide in the help window. A viewer still running when
// the program quits is left to itself.
void OpenWithXdgOpen(const QString& xdgOpen, const QString& path) {
    auto* viewer = new QProcess(QCoreApplication::instance());
    const auto fallBack = [viewer, path] {
        viewer->disconnect();
        viewer->deleteLater();
        HelpWindow::Show(path);
    };
    QObject::connect(viewer, &QProcess::finished, viewer,
                     [viewer, fallBack](int code, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && code == 0) {
                             viewer->deleteLater();
                             return;
                         }
                         fallBack();
                     });
    QObject::connect(viewer, &QProcess::errorOccurred, viewer,
                     [fallBack](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             fallBack();
                     });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, viewer,
                     [viewer] { viewer->disconnect(); });
    viewer->start(xdgOpen, {QUrl::fromLocalFile(path).toString()});
}

// The desktop's viewer for the guide, and the help window wherever the viewer
// cannot open it. Under the test seam nothing is opened; the request is
// recorded instead.
void OpenWithDesktopViewer(const QString& path) {
    if (ActiveTestSeam() != nullptr)
        return;
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        OpenWithXdgOpen(xdgOpen, path);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        HelpWindow::Show(path);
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
    OpenWithDesktopViewer(path);
}

}  // namespace quendrel::platform
