// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The models of File > Open Recent: the model files last opened or saved,
// newest first, kept in the settings file (quendrel.conf) as recent/models so
// that the next start offers them too.

#include <cstddef>
#include <string>
#include <vector>

namespace quendrel {

// How many models the list keeps.
inline constexpr std::size_t kRecentModelCount = 8;

// The list as the settings file holds it, newest first, at most
// kRecentModelCount names.
std::vector<std::string> RecentModels();

// Puts the name first (once), dropping the oldest beyond kRecentModelCount.
void RememberRecentModel(const std::string& name);

// Takes the name out of the list.
void ForgetRecentModel(const std::string& name);

}  // namespace quendrel
