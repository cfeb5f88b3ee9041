// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/HistorySettings.h"

#include <filesystem>

#include <QSettings>
#include <QString>

#include "files/StartFile.h"
#include "history/RunHistory.h"

namespace quendrel {

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr qlonglong kLargestMiB = 1 << 20;  // a terabyte: beyond it the setting is a mistake

// The settings file sits beside the start file.
QString SettingsFile() {
    const std::filesystem::path folder =
        std::filesystem::path(DefaultStartFilePath()).parent_path();
    return QString::fromStdString((folder / "quendrel.conf").string());
}

}  // namespace

std::size_t HistoryMemoryBound() {
    const QSettings settings(SettingsFile(), QSettings::IniFormat);
    bool ok = false;
    const qlonglong mib = settings.value(QStringLiteral("history/memoryMiB")).toLongLong(&ok);
    if (!ok || mib < 1 || mib > kLargestMiB)
        return RunHistory::kDefaultMemoryBound;
    return static_cast<std::size_t>(mib) * kMiB;
}

}  // namespace quendrel
