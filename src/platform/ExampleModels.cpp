// SPDX-License-Identifier: GPL-3.0-or-later
// The folder of the example models shipped with the program.

#include <QDir>
#include <QFileInfo>

#include "platform/InstallPaths.h"
#include "platform/InstalledData.h"
#include "platform/Platform.h"

namespace quendrel::platform {

QString FindExampleModelsFolder(const QString& programFolder) {
    const QStringList candidates = InstalledDataCandidates(
        programFolder, QStringLiteral("models"), QString::fromUtf8(kModelsFolderFromProgram),
        QStringLiteral("models"), {});
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    }
    return {};
}

}  // namespace quendrel::platform
