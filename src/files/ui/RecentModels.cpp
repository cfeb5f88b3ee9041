// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ui/RecentModels.h"

#include <algorithm>

#include <QStringList>

#include "platform/Platform.h"
#include "platform/Settings.h"

namespace quendrel {

namespace {

// Keeps the recent model names as one string list in the program settings, with no copy in memory:
// a change reads the list, edits it and stores it whole. Reading leaves out empty and repeated
// entries, so these vanish from the settings at the next change.
const QString kKey = QStringLiteral("recent/models");

void StoreRecentModels(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names)
        list << platform::FromEightBit(name);
    platform::ProgramSettings()->setValue(kKey, list);
}

}  // namespace

std::vector<std::string> RecentModels() {
    std::vector<std::string> names;
    for (const QString& name : platform::ProgramSettings()->value(kKey).toStringList()) {
        const std::string eightBit = platform::ToEightBit(name);
        if (!name.isEmpty() && std::find(names.begin(), names.end(), eightBit) == names.end())
            names.push_back(eightBit);
        if (names.size() == kRecentModelCount)
            break;
    }
    return names;
}

void RememberRecentModel(const std::string& name) {
    std::vector<std::string> names = RecentModels();
    // Erasing first moves a known name instead of doubling it: A, B, C with C remembered becomes
    // C, A, B.
    std::erase(names, name);
    names.insert(names.begin(), name);
    if (names.size() > kRecentModelCount)
        names.resize(kRecentModelCount);
    StoreRecentModels(names);
}

void ForgetRecentModel(const std::string& name) {
    std::vector<std::string> names = RecentModels();
    std::erase(names, name);
    StoreRecentModels(names);
}

}  // namespace quendrel
