// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstalledData.h"

#include <QDir>
#include <QStandardPaths>

namespace quendrel::platform {

// Lists the places to look for a shipped file or folder and leaves the choice to the caller. The
// first two entries are joined paths whose existence is not checked; the third is an empty string
// when the shared data folders hold no match.
QStringList InstalledDataCandidates(const QString& programFolder, const QString& besideProgram,
                                    const QString& fromProgram, const QString& sharedName,
                                    const QString& name) {
    const QDir program(programFolder);
    const auto inside = [&name](const QString& folder) {
        return name.isEmpty() ? folder : QDir(folder).filePath(name);
    };
    // With sharedName "help" and name "a.html" this is quendrel/help/a.html; an empty name adds no
    // trailing slash.
    const QString shared = QStringLiteral("quendrel/") + sharedName +
                           (name.isEmpty() ? QString() : QStringLiteral("/") + name);
    return {inside(program.filePath(besideProgram.isEmpty() ? QStringLiteral(".") : besideProgram)),
            inside(program.filePath(fromProgram)),
            QStandardPaths::locate(
                QStandardPaths::GenericDataLocation, shared,
                name.isEmpty() ? QStandardPaths::LocateDirectory : QStandardPaths::LocateFile)};
}

}  // namespace quendrel::platform
