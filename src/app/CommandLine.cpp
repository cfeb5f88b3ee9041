// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "model/Version.h"

namespace quendrel {

WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args) {
    WindowCommandLine line;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (isOption && arg == "--") {
            optionsEnded = true;
        } else if (isOption && arg == "--help") {
            return {WindowCommandLine::Action::Help, {}, {}};
        } else if (isOption && arg == "--version") {
            return {WindowCommandLine::Action::Version, {}, {}};
        } else if (isOption) {
            if (line.action != WindowCommandLine::Action::Fail)
                line = {WindowCommandLine::Action::Fail, {}, "unrecognized option '" + arg + "'"};
        } else if (line.action == WindowCommandLine::Action::Fail) {
            continue;
        } else if (!line.modelFile.empty()) {
            line = {WindowCommandLine::Action::Fail, {}, "extra operand '" + arg + "'"};
        } else {
            line.modelFile = arg;
        }
    }
    return line;
}

std::string WindowHelpText() {
    return "Usage: quendrel [OPTION]... [FILE]\n"
           "Simulate and show a small three-dimensional system of interacting points.\n"
           "\n"
           "With FILE, open that model file (*.var) as File > Open does: the model,\n"
           "its commentary, and the start file that remembers it. Without FILE, start\n"
           "with the last model, or with the tetrahedral spiral on a first start.\n"
           "\n"
           "      --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "\n"
           "Qt's own options, such as -display and -platform, are accepted as well.\n"
           "The last model's name is kept in $XDG_CONFIG_HOME/quendrel/Start.vary.\n"
           "See quendrel(1) and the user guide (Help > English Help, F1).\n";
}

std::string WindowVersionText() {
    return std::string("quendrel (Quendrel) ") + kVersion + "\n";
}

std::string WindowTryHelpText() {
    return "Try 'quendrel --help' for more information.\n";
}

}  // namespace quendrel
