// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the program's shipped data (help guides, example models) may lie:
// beside the program in a build folder, in the installed folder relative to
// the program, then in the desktop's shared data folders.

#include <QStringList>

namespace quendrel::platform {

// The candidates for name, in that order: programFolder/besideProgram/name,
// programFolder/fromProgram/name and quendrel/<sharedName>/name of the shared
// data folders (when one has it). besideProgram may be empty; an empty name
// asks for the folders themselves.
QStringList InstalledDataCandidates(const QString& programFolder, const QString& besideProgram,
                                    const QString& fromProgram, const QString& sharedName,
                                    const QString& name);

}  // namespace quendrel::platform
