// The help contents request: the help file is looked up beside the program
// and handed to the desktop's viewer for its type.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "platform/Platform.h"
#include "platform/TestSeam.h"

namespace quendrel::platform {

namespace {

QString HelpFilePath(const std::string& helpFile) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(FromEightBit(helpFile));
}

// Under the test seam nothing is opened; the request is recorded instead.
bool OpenWithDesktopViewer(const QString& path) {
    if (ActiveTestSeam() != nullptr)
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace

void RequestHelpContents(const std::string& helpFile) {
    if (helpFile.empty())
        return;
    if (TestSeam* seam = ActiveTestSeam())
        seam->helpRequests.push_back(helpFile);
    const QString path = HelpFilePath(helpFile);
    const std::string shownName = ToEightBit(QDir::toNativeSeparators(path));
    if (!QFileInfo(path).isFile()) {
        ShowInformation(nullptr, "The help file " + shownName + " was not found.");
        return;
    }
    if (!OpenWithDesktopViewer(path)) {
        ShowInformation(nullptr, "No viewer could open the help file " + shownName + ".");
    }
}

}  // namespace quendrel::platform
