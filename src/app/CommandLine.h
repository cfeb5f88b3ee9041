// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window program's command line: --help, --version and one optional
// model file, in the usual GNU form. No Qt here, so that --help and
// --version answer before any window system is asked for.

#include <string>
#include <vector>

namespace quendrel {

struct WindowCommandLine {
    enum class Action { Start, Help, Version, Fail };
    Action action = Action::Start;
    std::string modelFile;  // empty: start-up as without a command line
    std::string error;      // why the command line cannot be run (Fail)
};

// args are the arguments after the program's name. The first of --help and
// --version wins; "--" ends the options; "-" alone is a file name.
WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args);

// The arguments without the options Qt takes for itself (-platform NAME,
// -display HOST:N, -reverse, -style=NAME, ... and their "--" forms), as
// QApplication would leave them. The line can then be judged before a window
// system is asked for, so a wrong one ends with the usage message even where
// no display can be opened.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args);

// The texts of --help and --version, each ending in a line end.
std::string WindowHelpText();
std::string WindowVersionText();

// The line under an error: where to look for the right usage.
std::string WindowTryHelpText();

}  // namespace quendrel
