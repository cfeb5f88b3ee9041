// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line of quendrel-run. Header only, so that the program and its
// tests share one copy without a library of their own.

#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/ParameterSettings.h"
#include "files/SameFile.h"

namespace quendrel::batch {

// Turns the arguments after the program name into one checked BatchOptions, or throws UsageError
// with a text that says why they cannot be run. ParseBatchArguments walks the arguments once,
// hands each value to a small parser that refuses bad text, and only after the walk checks which
// options go together, so these rules hold in whatever order the options came. The set of options
// seen, which lives for one call, serves both the refusal of repeats and those later checks. The
// usage texts are plain constants; nothing here prints them.
inline constexpr const char* kUsage =
    "Usage: quendrel-run [OPTION]... MODEL.var --steps N --out OUT.var\n"
    "  or:  quendrel-run [OPTION]... MODEL.var --relax [--fmax F] --out OUT.var\n"
    "  or:  quendrel-run [OPTION]... MODEL.var --modes FILE.csv\n"
    "  or:  quendrel-run [OPTION]... MODEL.var --search DB [--hops N] [--walkers W]\n"
    "  or:  quendrel-run --merge OUT.db IN.db...\n"
    "  or:  quendrel-run DB --list | --export-xyz FILE | --open K --out OUT.var\n"
    "Advance the model N steps as the window's run would, from its start state\n"
    "(Gravoscope unless --taoscope, the check boxes as given), write the result\n"
    "as a model file and print the steps per second.\n"
    "\n"
    "      --steps N          the number of steps, 0 or more\n"
    "      --out FILE         the model file to write\n"
    "      --set NAME=VALUE   set dt or a parameter (A1, B1, A2, B2, C2, D2, A3, B3,\n"
    "                           C3, D3) before the run; once for each name\n"
    "      --trajectory FILE  record the start state and every N-th step as Extended\n"
    "                           XYZ frames\n"
    "      --trajectory-every N  steps between trajectory frames (default 1)\n"
    "      --energy FILE      write step, K, V, E and the energy removed by cooling\n"
    "                           and added by warming as CSV rows, for the start\n"
    "                           state and every N-th step\n"
    "      --energy-every N   steps between energy rows (default 1)\n"
    "      --cool             damp the velocities, as the Cool check box\n"
    "      --warm             amplify the velocities, as the Warm check box\n"
    "      --construction     hold the last eight slots, as the Construction check box\n"
    "      --taoscope         the Taoscope law instead of Gravoscope\n"
    "      --relax            relax the model to a minimum of its potential energy\n"
    "                           instead of stepping (not with --steps, --cool,\n"
    "                           --warm)\n"
    "      --fmax F           with --relax: stop when the largest force on a moving\n"
    "                           point is at most F (default 1e-6)\n"
    "      --max-iterations N  with --relax: at most N iterations (default 5000)\n"
    "      --modes FILE       write the eigenvalues of the stability analysis of the\n"
    "                           result (or, without --relax, of the model) as CSV\n"
    "                           with the verdict in a first comment line: index,\n"
    "                           omega2, kind, omega and the period in steps; alone,\n"
    "                           without --steps and --out, it only analyses\n"
    "      --search DB        search the model's law for its stable structures by\n"
    "                           basin hopping and keep them in the database DB;\n"
    "                           run again, it continues where it stopped\n"
    "      --hops N           with --search: hops of the whole search (default 100)\n"
    "      --walkers W        with --search: walkers, each in its own process\n"
    "                           (default 1)\n"
    "      --first-walker K   with --search: the first walker's index (default 0),\n"
    "                           for searches merged later\n"
    "      --seed S           with --search: the random seed (default 1)\n"
    "      --temperature T    with --search: kT of the Metropolis rule on V\n"
    "                           (default |A3| / 100)\n"
    "      --step-size D      with --search: the largest move of a coordinate in a\n"
    "                           hop (default B3 / 2)\n"
    "      --merge OUT.db     merge the databases of one law into OUT.db\n"
    "      --list             print the structures of a database, lowest V first\n"
    "      --export-xyz FILE  write the structures as Extended XYZ frames\n"
    "      --open K           write structure K of --list as the model file --out\n"
    "      --help             display this help and exit\n"
    "      --version          output version information and exit\n"
    "\n"
    "Numbers are read as the window reads them, with '.' as the decimal separator.\n"
    "Exit status: 0 when the result was written, 1 when a file could not be read\n"
    "or written or a step failed, 2 when the command line is wrong, 3 when the\n"
    "result was written but the model or the result holds values that are not\n"
    "numbers (before 4), 4 when --relax did not converge (the result is still\n"
    "written), 130, 143 or 129 when SIGINT, SIGTERM or SIGHUP stopped the run\n"
    "after a step (the state reached is written) or while the model was read, or\n"
    "stopped a search (everything found is kept). Databases of different laws\n"
    "give 2.\n"
    "See quendrel-run(1).\n";

inline constexpr const char* kTryHelp = "Try 'quendrel-run --help' for more information.\n";

// What the command line asks for.
struct BatchOptions {
    // Never empty in options that ParseBatchArguments returns.
    std::string model;
    // Empty in a parsed result only when --modes stands alone; a run and a relaxation are both
    // refused without it.
    std::string out;
    // 0 stands both for "--steps 0" and for no --steps at all; the parser tells the two apart with
    // its own haveSteps, which is not kept here.
    std::int64_t steps = 0;
    bool cool = false;
    bool warm = false;
    bool construction = false;
    bool taoscope = false;
    std::vector<ParameterSetting> settings = {};  // --set, in the order given
    std::string trajectory{};                     // "": none
    std::int64_t trajectoryEvery = 1;
    std::string energy{};  // "": none
    std::int64_t energyEvery = 1;
    bool relax = false;
    long double fmax = 1e-6L;
    std::int64_t maxIterations = 5000;
    std::string modes{};  // "": none

    // --modes alone: the model analysed, neither run nor relaxed nor written.
    bool ModesOnly() const { return !modes.empty() && !relax && out.empty() && steps == 0; }
};

// A command line that cannot be run; what() says why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A whole number of steps, 0 or more, in plain decimal digits; at most 18 of
// them, which always fit.
inline std::int64_t ParseStepCount(const std::string& text) {
    // Both limits come before any arithmetic: the largest text let through is eighteen nines, just
    // under 10^18, while the type holds about 9.2 * 10^18, so the loop cannot overflow. Leading
    // zeros count towards the 18.
    if (text.empty() || text.size() > 18)
        throw UsageError("'" + text + "' is not a valid number of steps");
    std::int64_t steps = 0;
    for (char c : text) {
        // A sign, a space or a decimal point is refused here too, so "-1", "+5" and "1e3" are all
        // errors.
        if (c < '0' || c > '9')
            throw UsageError("'" + text + "' is not a valid number of steps");
        // "120" goes 1, then 1 * 10 + 2 = 12, then 12 * 10 + 0 = 120.
        steps = steps * 10 + (c - '0');
    }
    return steps;
}

// The options that may be given once only.
inline const std::set<std::string>& SingleUseOptions() {
    // Built on the first call and shared by later ones. --set is left out because it may come once
    // for each name. Only options listed here are recorded as seen, so one that the later checks
    // look up must be in this list, or they will never find it.
    static const std::set<std::string> options = {
        "--steps",          "--out",          "--cool",       "--warm",
        "--construction",   "--taoscope",     "--trajectory", "--trajectory-every",
        "--energy",         "--energy-every", "--relax",      "--fmax",
        "--max-iterations", "--modes"};
    return options;
}

// Refuses a single-use option met a second time.
inline void RefuseRepeat(const std::string& arg, std::set<std::string>& seen) {
    // The order of the two tests matters: insert runs only for a listed option, so model names and
    // --set never enter seen. insert reports false in its second member when the option was
    // already there, which is the repeat.
    if (SingleUseOptions().contains(arg) && !seen.insert(arg).second)
        throw UsageError(arg + " is given more than once");
}

// A whole number of steps of 1 or more between two recorded ones.
inline std::int64_t ParseEvery(const std::string& text) {
    // Text that is no number at all is refused inside this call, with the message about steps; the
    // message below is left for "0".
    const std::int64_t every = ParseStepCount(text);
    if (every < 1)
        throw UsageError("'" + text + "' is not a valid number of steps between records");
    return every;
}

// A number of iterations of 1 or more.
inline std::int64_t ParseIterations(const std::string& text) {
    // Bad text becomes 0 so that one check below refuses it together with a real 0. stoll runs
    // only on 1 to 18 digits, so it can neither fail to convert nor go out of range.
    const std::int64_t n = text.empty() || text.size() > 18 ||
                                   text.find_first_not_of("0123456789") != std::string::npos
                               ? 0
                               : std::stoll(text);
    if (n < 1)
        throw UsageError("'" + text + "' is not a valid number of iterations");
    return n;
}

// A largest force for --fmax: a positive number.
inline long double ParseForceLimit(const std::string& text) {
    // How many characters stold took; comparing it with the length catches trailing text, as in
    // "1e-3x", where 4 of 5 characters are used.
    std::size_t used = 0;
    long double value = 0;
    try {
        value = std::stold(text, &used);
    } catch (const std::exception&) {
        // Zero cannot equal the length of a text that failed to convert, so the check below
        // refuses it. For an empty text the two are equal, but value is still 0 and is refused for
        // that.
        used = 0;
    }
    // Written as !(value > 0) rather than value <= 0 because every comparison with NaN is false:
    // this form refuses "nan", the other would let it pass. "inf" is greater than 0 and needs the
    // isfinite test.
    if (used != text.size() || !(value > 0) || !std::isfinite(value))
        throw UsageError("'" + text + "' is not a valid largest force");
    return value;
}

// Relax stands instead of a run: no steps, no velocity factors; its own
// options only with it.
inline void RefuseRelaxMixes(const BatchOptions& options, bool haveSteps,
                             const std::set<std::string>& seen) {
    if (options.relax) {
        // What counts is that the option was given, not its value: "--steps 0" is refused with
        // --relax as well.
        for (const char* stepping : {"--steps", "--cool", "--warm"}) {
            if (seen.contains(stepping) || (haveSteps && std::string(stepping) == "--steps"))
                throw UsageError(std::string(stepping) + " cannot be used with --relax");
        }
        return;
    }
    for (const char* relaxing : {"--fmax", "--max-iterations"}) {
        if (seen.contains(relaxing))
            throw UsageError(std::string(relaxing) + " needs --relax");
    }
}

// --modes alone analyses the model as given: the options of a run that
// records or changes the velocities have nothing to work on.
inline void RefuseRunOptionsWithModesAlone(const std::set<std::string>& seen) {
    // --set, --construction and --taoscope are not in the list and stay allowed.
    for (const char* stepping :
         {"--cool", "--warm", "--trajectory", "--trajectory-every", "--energy", "--energy-every"}) {
        if (seen.contains(stepping))
            throw UsageError(std::string(stepping) + " needs --steps");
    }
}

// Refuses a record that would replace the model read, the result or the
// other record.
inline void RefuseRecordsOverOtherFiles(const BatchOptions& options) {
    const auto check = [&options](const std::string& option, const std::string& name) {
        // An empty name means that the record was not asked for, so there is nothing to compare.
        if (name.empty())
            return;
        if (NameTheSameFile(name, options.model))
            throw UsageError(option + " " + name + " is the model file");
        if (NameTheSameFile(name, options.out))
            throw UsageError(option + " " + name + " is the --out file");
    };
    check("--trajectory", options.trajectory);
    check("--energy", options.energy);
    // Both must have been given; otherwise two absent records would be compared as two empty
    // names.
    if (!options.trajectory.empty() && !options.energy.empty() &&
        NameTheSameFile(options.trajectory, options.energy))
        throw UsageError("--trajectory and --energy name the same file " + options.energy);
    check("--modes", options.modes);
}

// args are the arguments after the program name. Throws UsageError.
inline BatchOptions ParseBatchArguments(const std::vector<std::string>& args) {
    BatchOptions options;
    bool haveSteps = false;
    // Takes k by reference and moves it onto the value, so the loop's own ++k then goes past it.
    // With "m.var --steps 10 --out r.var", k goes from 1 to 2 here and the loop continues at 3.
    // The value is taken as it stands, even when it looks like an option: "--out --cool" names a
    // file "--cool".
    const auto valueAfter = [&args](std::size_t& k) -> const std::string& {
        if (k + 1 >= args.size())
            throw UsageError(args[k] + " needs a value");
        return args[++k];
    };
    std::set<std::string> seen;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        RefuseRepeat(arg, seen);
        if (arg == "--steps") {
            options.steps = ParseStepCount(valueAfter(k));
            haveSteps = true;
        } else if (arg == "--out") {
            options.out = valueAfter(k);
        } else if (arg == "--set") {
            try {
                // The settings gathered so far are passed along with the new text. A missing value
                // throws UsageError, which is a runtime_error and not an invalid_argument, so it
                // passes the handler below unchanged.
                options.settings.push_back(ParseParameterSetting(valueAfter(k), options.settings));
            } catch (const std::invalid_argument& error) {
                throw UsageError(error.what());
            }
        } else if (arg == "--trajectory") {
            options.trajectory = valueAfter(k);
        } else if (arg == "--trajectory-every") {
            options.trajectoryEvery = ParseEvery(valueAfter(k));
        } else if (arg == "--energy") {
            options.energy = valueAfter(k);
        } else if (arg == "--energy-every") {
            options.energyEvery = ParseEvery(valueAfter(k));
        } else if (arg == "--cool") {
            options.cool = true;
        } else if (arg == "--warm") {
            options.warm = true;
        } else if (arg == "--construction") {
            options.construction = true;
        } else if (arg == "--taoscope") {
            options.taoscope = true;
        } else if (arg == "--relax") {
            options.relax = true;
        } else if (arg == "--fmax") {
            options.fmax = ParseForceLimit(valueAfter(k));
        } else if (arg == "--max-iterations") {
            options.maxIterations = ParseIterations(valueAfter(k));
        } else if (arg == "--modes") {
            options.modes = valueAfter(k);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Values were consumed with their options, so a negative number after --set does not
            // get here. A lone "-" is too short for this test and is taken as a model name.
            throw UsageError("unknown option " + arg);
        } else if (options.model.empty()) {
            options.model = arg;
        } else {
            throw UsageError("more than one model file: " + options.model + ", " + arg);
        }
    }
    if (options.model.empty())
        throw UsageError("no model file given");
    // Must come before the branch for --modes alone, which returns early: "--fmax" without --relax
    // would otherwise be accepted there in silence.
    RefuseRelaxMixes(options, haveSteps, seen);
    // Asks haveSteps and not the count, so "--steps 0 --modes FILE" is a run and still needs
    // --out. With --out but no --steps, the branch is passed over and the missing --steps is
    // reported.
    if (!haveSteps && !options.relax && options.out.empty() && !options.modes.empty()) {
        RefuseRunOptionsWithModesAlone(seen);
        RefuseRecordsOverOtherFiles(options);
        return options;
    }
    if (!haveSteps && !options.relax)
        throw UsageError("--steps is missing");
    // Holds for --relax too, even when --modes is given with it.
    if (options.out.empty())
        throw UsageError("--out is missing");
    RefuseRecordsOverOtherFiles(options);
    return options;
}

}  // namespace quendrel::batch
