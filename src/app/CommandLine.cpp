// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/Version.h"

namespace quendrel {

namespace {

// Qt's options (QGuiApplication, QApplication and the X11 platform) that
// take the next argument as their value, and those that stand alone. A value
// can also follow an "=" in the same argument.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "display", "geometry",
    "style",        "stylesheet",         "name",          "title",   "visual",
    "qmljsdebugger"};
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "nograb",
                                                      "dograb",  "sync",        "testability"};

// The option's name without its one or two dashes and without "=VALUE";
// empty for an argument that is no option.
std::string_view QtOptionName(std::string_view arg, bool& hasValue) {
    if (arg.size() < 2 || arg[0] != '-' || arg == "--")
        return {};
    // The size check above guarantees arg[1]. Both "-style=fusion" and "--style=fusion" become
    // "style=fusion", which is then cut to "style" with hasValue set.
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    const std::size_t equals = arg.find('=');
    hasValue = equals != std::string_view::npos;
    // Without an "=", equals is npos and substr keeps the whole rest. The view points into the
    // caller's string, which must outlive it.
    return arg.substr(0, equals);
}

// A template because the two tables differ in length. The match is exact, and the empty name of an
// argument that is no option is in neither table.
template <std::size_t N>
bool Names(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Walks by index, since an option may use up the argument after it. What Qt does not take stays in
// its order for ParseWindowCommandLine to judge.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            // The "--" is kept too, so that the parser still takes a later "-style" for a file
            // name.
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        bool hasValue = false;
        const std::string_view name = QtOptionName(args[i], hasValue);
        if (Names(kQtOptionsWithValue, name)) {
            // With "-style fusion a.var" i steps onto "fusion", the loop steps past it, and only
            // "a.var" is left. As the last argument, the option is dropped alone.
            if (!hasValue && i + 1 < args.size())
                ++i;  // the value is the next argument
            continue;
        }
        // A flag takes no value, so "-reverse=1" stays and ends as an unrecognized option.
        if (Names(kQtFlags, name) && !hasValue)
            continue;
        rest.push_back(args[i]);
    }
    return rest;
}

// An error does not end the loop, because a later --help or --version still replaces it.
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
            // Only the first error is kept; the new value also clears a model file already taken.
            if (line.action != WindowCommandLine::Action::Fail)
                line = {WindowCommandLine::Action::Fail, {}, "unrecognized option '" + arg + "'"};
        } else if (line.action == WindowCommandLine::Action::Fail) {
            continue;
        } else if (!line.modelFile.empty()) {
            // "a.var b.var" fails with "extra operand 'b.var'" and an empty modelFile.
            line = {WindowCommandLine::Action::Fail, {}, "extra operand '" + arg + "'"};
        } else {
            line.modelFile = arg;
        }
    }
    return line;
}

// Written by hand: an option added to ParseWindowCommandLine needs its line here as well.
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
           "\n"
           "Exit status: 0 when the window was closed or an option was answered, 2 when\n"
           "the command line is wrong.\n"
           "See quendrel(1) and the user guide (Help > English Help, F1).\n";
}

std::string WindowVersionText() {
    return VersionText("quendrel");
}

std::string WindowTryHelpText() {
    return "Try 'quendrel --help' for more information.\n";
}

}  // namespace quendrel
