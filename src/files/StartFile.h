// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start file: the full name of the last model file, without a line end.

#include <optional>
#include <string>

namespace quendrel {

// The name the start file is bound to at start-up.
extern std::string StartFile;

// The program's folder of configuration: $XDG_CONFIG_HOME/quendrel (default
// ~/.config/quendrel); the folder of the program on Windows.
std::string ConfigurationFolder();

// "C:\Start.vary" on Windows; elsewhere Start.vary in $XDG_CONFIG_HOME/quendrel
// (default ~/.config/quendrel).
std::string DefaultStartFilePath();

// The first line of the start file (the whole file without a line end), or
// nothing when it cannot be opened. A failing read throws InOutError.
std::optional<std::string> ReadStartFileLine();

// Creates the start file empty, with its folder. Throws InOutError.
void CreateEmptyStartFile();

// StartFileName := FileName, then the start file holds exactly that name.
void WriteStartFile();

}  // namespace quendrel
